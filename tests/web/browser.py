"""Debian's chromium, headless with software GL, driven through its DevTools
protocol: real input events (Input.dispatchMouseEvent, dispatchKeyEvent),
pictures of the page, and reads of what the page shows."""
import base64
import json
import os
import shutil
import subprocess
import tempfile
import time

import websocket

CHROMIUM = shutil.which('chromium') or '/usr/bin/chromium'


def read(path):
    with open(path) as f:
        return f.read()


class Browser:
    def __init__(self, width=1100, height=900):
        self.profile = tempfile.mkdtemp(prefix='tv-web-chromium-')
        args = [CHROMIUM, '--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
                '--disable-background-networking', '--disable-component-update', '--disable-sync',
                '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                f'--user-data-dir={self.profile}', '--remote-debugging-port=0',
                f'--window-size={width},{height}', 'about:blank']
        # Chromium refuses to run as root inside its sandbox.
        if os.geteuid() == 0:
            args.insert(1, '--no-sandbox')
        self.proc = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        port_file = os.path.join(self.profile, 'DevToolsActivePort')
        deadline = time.time() + 30
        while not (os.path.exists(port_file) and read(port_file).count('\n') >= 1):
            if time.time() > deadline or self.proc.poll() is not None:
                self.close()
                raise RuntimeError('chromium did not start')
            time.sleep(0.05)
        port = read(port_file).split('\n')[0]
        import urllib.request
        deadline = time.time() + 10
        while True:
            try:
                targets = json.load(urllib.request.urlopen(f'http://127.0.0.1:{port}/json'))
                page = next(t for t in targets if t['type'] == 'page')
                break
            except (OSError, StopIteration):
                if time.time() > deadline:
                    raise
                time.sleep(0.1)
        self.ws = websocket.create_connection(page['webSocketDebuggerUrl'], timeout=60,
                                              suppress_origin=True)
        self.next_id = 0
        self.events = []
        self.call('Page.enable')
        self.call('Runtime.enable')
        # A headless page is never the focused window: the clipboard wants one.
        self.call('Emulation.setFocusEmulationEnabled', enabled=True)
        self.call('Browser.grantPermissions',
                  permissions=['clipboardReadWrite', 'clipboardSanitizedWrite'], _browser=True)

    def call(self, method, _browser=False, **params):
        self.next_id += 1
        mid = self.next_id
        self.ws.send(json.dumps({'id': mid, 'method': method, 'params': params}))
        while True:
            msg = json.loads(self.ws.recv())
            if msg.get('id') == mid:
                if 'error' in msg:
                    raise RuntimeError(f'{method}: {msg["error"]}')
                return msg.get('result', {})
            self.events.append(msg)

    def eval(self, expression):
        r = self.call('Runtime.evaluate', expression=expression, returnByValue=True, awaitPromise=True)
        if 'exceptionDetails' in r:
            raise RuntimeError(f'{expression}: {r["exceptionDetails"]}')
        return r['result'].get('value')

    def wait_for(self, expression, timeout=30.0, what=None):
        deadline = time.time() + timeout
        while True:
            value = self.eval(expression)
            if value:
                return value
            if time.time() > deadline:
                raise AssertionError(f'timed out waiting for {what or expression}')
            time.sleep(0.05)

    def navigate(self, url):
        self.call('Page.navigate', url=url)

    # --- input, as a user gives it ---

    def mouse(self, kind, x, y, button='none', buttons=0, modifiers=0):
        self.call('Input.dispatchMouseEvent', type=kind, x=x, y=y, button=button, buttons=buttons,
                  clickCount=1 if kind != 'mouseMoved' else 0, modifiers=modifiers)

    def click(self, x, y, button='left'):
        mask = {'left': 1, 'right': 2, 'middle': 4}[button]
        self.mouse('mouseMoved', x, y)
        self.mouse('mousePressed', x, y, button, mask)
        self.mouse('mouseReleased', x, y, button, 0)

    def drag(self, x0, y0, x1, y1, button='middle', steps=8):
        mask = {'left': 1, 'right': 2, 'middle': 4}[button]
        self.mouse('mouseMoved', x0, y0)
        self.mouse('mousePressed', x0, y0, button, mask)
        for i in range(1, steps + 1):
            self.mouse('mouseMoved', x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps, button, mask)
        self.mouse('mouseReleased', x1, y1, button, 0)

    # The DOM key values, codes and Windows key codes of what the tests type.
    NAMED = {'Enter': ('Enter', 13, '\r'), 'Backspace': ('Backspace', 8, ''), 'Delete': ('Delete', 46, ''),
             'End': ('End', 35, ''), 'Home': ('Home', 36, ''), 'PageUp': ('PageUp', 33, ''),
             'PageDown': ('PageDown', 34, ''), 'ArrowLeft': ('ArrowLeft', 37, ''),
             'ArrowRight': ('ArrowRight', 39, ''), 'ArrowUp': ('ArrowUp', 38, ''),
             'ArrowDown': ('ArrowDown', 40, ''), 'Escape': ('Escape', 27, '')}
    SHIFTED = {'*': ('Digit8', 56), '+': ('Equal', 187), '(': ('Digit9', 57), ')': ('Digit0', 48),
               '^': ('Digit6', 54), '_': ('Minus', 189), ':': ('Semicolon', 186), '<': ('Comma', 188),
               '>': ('Period', 190), '?': ('Slash', 191), '"': ('Quote', 222), '!': ('Digit1', 49),
               '@': ('Digit2', 50), '#': ('Digit3', 51), '$': ('Digit4', 52), '%': ('Digit5', 53),
               '&': ('Digit7', 55), '{': ('BracketLeft', 219), '}': ('BracketRight', 221),
               '|': ('Backslash', 220), '~': ('Backquote', 192)}
    PLAIN = {'-': ('Minus', 189), '=': ('Equal', 187), '.': ('Period', 190), ',': ('Comma', 188),
             '/': ('Slash', 191), ' ': ('Space', 32), ';': ('Semicolon', 186), "'": ('Quote', 222),
             '[': ('BracketLeft', 219), ']': ('BracketRight', 221), '\\': ('Backslash', 220),
             '`': ('Backquote', 192)}

    def key(self, name, modifiers=0, commands=None):
        """One key press and release: a named key, or one printable ASCII
        character (with Shift where a US keyboard needs it)."""
        if name in self.NAMED:
            key, vk, text = self.NAMED[name]
            code = key
        elif len(name) == 1 and name.isalpha():
            key, code, vk, text = name, 'Key' + name.upper(), ord(name.upper()), name
            if name.isupper():
                modifiers |= 8
        elif len(name) == 1 and name.isdigit():
            key, code, vk, text = name, 'Digit' + name, ord(name), name
        elif name in self.SHIFTED:
            code, vk = self.SHIFTED[name]
            key, text = name, name
            modifiers |= 8
        elif name in self.PLAIN:
            code, vk = self.PLAIN[name]
            key, text = name, name
        else:
            raise ValueError(name)
        if modifiers & 2:  # Ctrl: no text
            text = ''
        down = dict(type='keyDown' if text else 'rawKeyDown', key=key, code=code,
                    windowsVirtualKeyCode=vk, nativeVirtualKeyCode=vk, modifiers=modifiers)
        if text:
            down.update(text=text, unmodifiedText=text)
        if commands:
            down['commands'] = commands
        self.call('Input.dispatchKeyEvent', **down)
        self.call('Input.dispatchKeyEvent', type='keyUp', key=key, code=code,
                  windowsVirtualKeyCode=vk, nativeVirtualKeyCode=vk, modifiers=modifiers)

    def type(self, text):
        for c in text:
            self.key(c)

    # --- what the page shows ---

    def console_bytes(self):
        return bytes(self.eval('[].concat(...window.tvConsoleBytes.map(b => Array.from(b)))') or [])

    def screenshot_png(self, clip=None):
        params = {'format': 'png'}
        if clip:
            params['clip'] = dict(clip, scale=1)
        return base64.b64decode(self.call('Page.captureScreenshot', **params)['data'])

    def close(self):
        try:
            if getattr(self, 'ws', None):
                self.ws.close()
        finally:
            if self.proc.poll() is None:
                self.proc.terminate()
                try:
                    self.proc.wait(10)
                except subprocess.TimeoutExpired:
                    self.proc.kill()
                    self.proc.wait()
            shutil.rmtree(self.profile, ignore_errors=True)
