"""Other programs on the X server, as the selection tests need them (run with
an interpreter that has python3-xlib):
  owner SELECTION TEXT [--delay MS] [--type ATOM] [--escaped]
        [--incr SIZE [--size BYTES] [--stall]]
      owns SELECTION (CLIPBOARD or PRIMARY) and answers every request with
      TEXT as type ATOM (UTF8_STRING unless told), MS milliseconds late;
      --escaped: TEXT holds backslash escapes (\\x00) for bytes that no
      argument can; --incr: a TEXT longer than SIZE goes out in pieces of
      SIZE bytes (the protocol's INCR), said to be BYTES long (its length
      unless told), and with --stall no piece ever comes; prints "owner"
      once it owns it, "request WINDOW_ID" for each request, "answered
      WINDOW_ID" once the answer is sent and "taken WINDOW_ID" once the
      requestor has read all of it, and ends when another program takes
      the selection;
  readers COUNT SHA256
      COUNT requestors of the CLIPBOARD at once, each with a window of its
      own; every request is sent, and every answer in, before any
      transfer in pieces starts; then prints a line for each: "whole"
      (the text whose SHA-256 is given), "refused", "wrong BYTES" or
      "hung BYTES" (nothing came for 10 s);
  slow-readers COUNT SECONDS
      COUNT requestors of the CLIPBOARD at once, each waiting SECONDS
      before it asks for the next piece of a transfer in pieces; prints
      "taking N" once N of them have started one, then goes on until it
      is killed;
  request WINDOW_ID|owner PROPERTY
      sends a request for the CLIPBOARD as UTF8_STRING that names another
      program's window as the requestor (owner: the CLIPBOARD's owner);
      prints the window's id;
  owner-of SELECTION
      prints the id of SELECTION's owner's window (0x0: nobody owns it);
  destroy WINDOW_ID
      destroys another program's window;
  frames WINDOW_ID SECONDS SLICE
      looks at the middle of WINDOW_ID every 20 ms for SECONDS and prints
      how many changes of its picture it saw in each SLICE seconds, then
      the longest time in seconds between two changes (from the start to
      the first change and from the last to the end included)."""

import codecs
import hashlib
import select
import sys
import time

from Xlib import X, Xatom, display
from Xlib.protocol import event

HANG_SECONDS = 10


def say(line):
    print(line, flush=True)


def option(args, name, default=None):
    return args[args.index(name) + 1] if name in args else default


def owner(args):
    name = args[0]
    text = codecs.escape_decode(args[1].encode())[0] if "--escaped" in args else args[1].encode()
    delay = int(option(args, "--delay", "0")) / 1000.0
    piece = int(option(args, "--incr", "0"))
    stall = "--stall" in args
    size = int(option(args, "--size", str(len(text))))
    d = display.Display()
    type_atom = d.intern_atom(option(args, "--type", "UTF8_STRING"))
    incr = d.intern_atom("INCR")
    selection = Xatom.PRIMARY if name == "PRIMARY" else d.intern_atom(name)
    window = d.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
    window.set_selection_owner(selection, X.CurrentTime)
    if d.get_selection_owner(selection) != window:
        sys.exit("could not own " + name)
    say("owner")
    due = []  # (time, request) answered in order
    transfers = {}  # (requestor id, property): [requestor, bytes sent]
    while True:
        timeout = max(0.0, due[0][0] - time.monotonic()) if due else None
        if not d.pending_events():
            select.select([d.fileno()], [], [], timeout)
        while d.pending_events():
            e = d.next_event()
            if e.type == X.SelectionClear:
                return
            if e.type == X.SelectionRequest:
                say("request 0x%x" % e.requestor.id)
                due.append((time.monotonic() + delay, e))
            elif e.type == X.PropertyNotify and e.state == X.PropertyDelete and not stall:
                transfer = transfers.get((e.window.id, e.atom))
                if transfer is None:
                    pass
                elif transfer[1] is None:  # the last piece, or the whole answer, read
                    del transfers[(e.window.id, e.atom)]
                    say("taken 0x%x" % e.window.id)
                else:  # the requestor took a piece
                    part = text[transfer[1]:transfer[1] + piece]
                    transfer[0].change_property(e.atom, type_atom, 8, part)
                    transfer[1] = transfer[1] + len(part) if part else None
        while due and due[0][0] <= time.monotonic():
            request = due.pop(0)[1]
            prop = request.property if request.property != X.NONE else request.target
            request.requestor.change_attributes(event_mask=X.PropertyChangeMask)
            if piece and len(text) > piece:
                request.requestor.change_property(prop, incr, 32, [size])
                transfers[(request.requestor.id, prop)] = [request.requestor, 0]
            else:
                request.requestor.change_property(prop, type_atom, 8, text)
                transfers[(request.requestor.id, prop)] = [request.requestor, None]
            notify(request, prop)
            d.sync()
            say("answered 0x%x" % request.requestor.id)
        d.flush()


def notify(request, prop):
    request.requestor.send_event(event.SelectionNotify(
        time=request.time, requestor=request.requestor, selection=request.selection,
        target=request.target, property=prop))


def ask_for_clipboard(count):
    """A new connection whose count windows have each asked for the
    CLIPBOARD as UTF-8 text into their property PEER_READ; returns the
    connection, the INCR and PEER_READ atoms and the windows."""
    d = display.Display()
    clipboard, utf8, incr, prop = (d.intern_atom(n) for n in
                                   ("CLIPBOARD", "UTF8_STRING", "INCR", "PEER_READ"))
    root = d.screen().root
    windows = [root.create_window(0, 0, 1, 1, 0, X.CopyFromParent,
                                  event_mask=X.PropertyChangeMask) for _ in range(count)]
    for w in windows:
        w.convert_selection(clipboard, utf8, prop, X.CurrentTime)
    d.flush()
    return d, incr, prop, windows


def readers(args):
    count, digest = int(args[0]), args[1]
    d, incr, prop, windows = ask_for_clipboard(count)

    def events(until):
        """The events until until() holds or nothing came for HANG_SECONDS."""
        while not until():
            if not d.pending_events() and not select.select([d.fileno()], [], [],
                                                            HANG_SECONDS)[0]:
                return
            while d.pending_events():
                yield d.next_event()

    answers = {}  # window id: property written, or NONE
    for e in events(lambda: len(answers) == count):
        if e.type == X.SelectionNotify:
            answers[e.requestor.id] = e.property
    data = {w.id: b"" for w in windows}
    piecewise = set()
    for w in windows:
        if answers.get(w.id, X.NONE) == X.NONE:
            continue
        reply = w.get_property(prop, X.AnyPropertyType, 0, 1 << 20)
        if reply and reply.property_type == incr:
            piecewise.add(w.id)
        elif reply:
            data[w.id] = bytes(reply.value)
    by_id = {w.id: w for w in windows}
    for wid in piecewise:  # all of them start now
        by_id[wid].delete_property(prop)
    d.flush()
    ended = set()
    for e in events(lambda: ended == piecewise):
        if (e.type == X.PropertyNotify and e.state == X.PropertyNewValue and e.atom == prop and
                e.window.id in piecewise - ended):
            reply = e.window.get_property(prop, X.AnyPropertyType, 0, 1 << 20, delete=True)
            part = bytes(reply.value) if reply else b""
            if part:
                data[e.window.id] += part
            else:
                ended.add(e.window.id)
    for w in windows:
        if w.id not in answers:
            say("hung 0")
        elif answers[w.id] == X.NONE:
            say("refused")
        elif w.id in piecewise and w.id not in ended:
            say("hung %d" % len(data[w.id]))
        elif hashlib.sha256(data[w.id]).hexdigest() == digest:
            say("whole")
        else:
            say("wrong %d" % len(data[w.id]))


def slow_readers(args):
    count, every = int(args[0]), float(args[1])
    d, incr, prop, windows = ask_for_clipboard(count)
    answered, taking = 0, []
    while answered < count:
        e = d.next_event()
        if e.type == X.SelectionNotify:
            answered += 1
            reply = e.requestor.get_property(prop, X.AnyPropertyType, 0, 1 << 20)
            if e.property != X.NONE and reply and reply.property_type == incr:
                taking.append(e.requestor)
    say("taking %d" % len(taking))
    due = [(time.monotonic(), w) for w in taking]  # when each deletes the property next
    while True:
        due.sort(key=lambda item: item[0])
        wait = max(0.0, due[0][0] - time.monotonic()) if due else None
        if not d.pending_events():
            select.select([d.fileno()], [], [], wait)
        while d.pending_events():
            e = d.next_event()
            if e.type == X.PropertyNotify and e.state == X.PropertyNewValue and e.atom == prop:
                due.append((time.monotonic() + every, e.window))
        while due and due[0][0] <= time.monotonic():
            due.pop(0)[1].delete_property(prop)
        d.flush()


def request(args):
    d = display.Display()
    clipboard = d.intern_atom("CLIPBOARD")
    wid = d.get_selection_owner(clipboard).id if args[0] == "owner" else int(args[0], 0)
    d.create_resource_object("window", wid).convert_selection(
        clipboard, d.intern_atom("UTF8_STRING"), d.intern_atom(args[1]), X.CurrentTime)
    d.sync()
    say("0x%x" % wid)


def owner_of(args):
    d = display.Display()
    selection = Xatom.PRIMARY if args[0] == "PRIMARY" else d.intern_atom(args[0])
    owner = d.get_selection_owner(selection)
    say("0x%x" % (owner.id if owner else 0))


def destroy(args):
    d = display.Display()
    d.create_resource_object("window", int(args[0], 0)).destroy()
    d.sync()


def frames(args):
    d = display.Display()
    window = d.create_resource_object("window", int(args[0], 0))
    seconds, slice_seconds = float(args[1]), float(args[2])
    g = window.get_geometry()
    box = (g.width // 2 - 50, g.height // 3, 100, 100)
    begin = last = time.monotonic()
    end = begin + seconds
    slices = [0] * max(1, int(seconds / slice_seconds))
    before, longest = None, 0.0
    while time.monotonic() < end:
        picture = window.get_image(*box, X.ZPixmap, 0xffffffff).data
        now = time.monotonic()
        if before is not None and picture != before:
            longest, last = max(longest, now - last), now
            slices[min(len(slices) - 1, int((now - begin) / slice_seconds))] += 1
        before = picture
        time.sleep(0.02)
    say(" ".join(str(n) for n in slices) + " %.3f" % max(longest, time.monotonic() - last))


if __name__ == "__main__":
    {"owner": owner, "readers": readers, "slow-readers": slow_readers, "request": request,
     "owner-of": owner_of, "destroy": destroy, "frames": frames}[sys.argv[1]](sys.argv[2:])
