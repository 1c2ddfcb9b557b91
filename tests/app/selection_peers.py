"""Other programs on the X server, as the selection tests need them (run with
an interpreter that has python3-xlib):
  owner SELECTION TEXT [--delay MS] [--type ATOM]
      owns SELECTION (CLIPBOARD or PRIMARY) and answers every request with
      TEXT as type ATOM (UTF8_STRING unless told), MS milliseconds late;
      prints "owner" once it owns it and "request WINDOW_ID" for each request,
      and ends when another program takes the selection;
  destroy WINDOW_ID
      destroys another program's window."""

import select
import sys
import time

from Xlib import X, Xatom, display
from Xlib.protocol import event


def say(line):
    print(line, flush=True)


def owner(args):
    name, text = args[0], args[1].encode()
    delay = int(args[args.index("--delay") + 1]) / 1000.0 if "--delay" in args else 0.0
    d = display.Display()
    type_atom = d.intern_atom(args[args.index("--type") + 1]) if "--type" in args else \
        d.intern_atom("UTF8_STRING")
    selection = Xatom.PRIMARY if name == "PRIMARY" else d.intern_atom(name)
    window = d.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
    window.set_selection_owner(selection, X.CurrentTime)
    if d.get_selection_owner(selection) != window:
        sys.exit("could not own " + name)
    say("owner")
    due = []  # (time, request) answered in order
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
        while due and due[0][0] <= time.monotonic():
            answer(d, due.pop(0)[1], type_atom, text)
        d.flush()


def answer(d, request, type_atom, text):
    prop = request.property if request.property != X.NONE else request.target
    request.requestor.change_property(prop, type_atom, 8, text)
    request.requestor.send_event(event.SelectionNotify(
        time=request.time, requestor=request.requestor, selection=request.selection,
        target=request.target, property=prop))


def destroy(args):
    d = display.Display()
    d.create_resource_object("window", int(args[0], 0)).destroy()
    d.sync()


if __name__ == "__main__":
    {"owner": owner, "destroy": destroy}[sys.argv[1]](sys.argv[2:])
