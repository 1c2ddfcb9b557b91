// The page around the viewer: its console pane, the text layer over the
// canvas, the clipboard, the link of the current expression and the #e=
// fragment that opens one. The viewer itself is tessellavoraquinth.js.
'use strict';

(function () {
  const canvas = document.getElementById('canvas');
  const overlay = document.getElementById('overlay');
  const consolePane = document.getElementById('console');
  const note = document.getElementById('note');
  const state = document.getElementById('state');
  const copyLink = document.getElementById('copy-link');

  if (location.protocol === 'file:') {
    state.textContent = 'A page opened from file:// cannot load WebAssembly: serve this folder ' +
      '(bash scripts/serve-web.sh) or put it on a web host.';
    return;
  }

  // The console's lines are Shift-JIS bytes, as the desktop viewer writes
  // them; each is shown once it comes. The bytes are kept as they came.
  const shiftJis = new TextDecoder('shift_jis');
  const consoleBytes = [];
  const consoleTimes = [];  // milliseconds from the navigation, per line
  window.tvConsoleBytes = consoleBytes;
  window.tvConsoleTimes = consoleTimes;

  function consoleLine(bytes) {
    consoleBytes.push(bytes);
    consoleTimes.push(performance.now());
    const atEnd = consolePane.scrollTop + consolePane.clientHeight >= consolePane.scrollHeight - 4;
    consolePane.appendChild(document.createTextNode(shiftJis.decode(bytes)));
    if (atEnd) consolePane.scrollTop = consolePane.scrollHeight;
  }

  // The viewer's bitmap text, drawn over the canvas at its raster position.
  const text = overlay.getContext('2d');
  function overlayClear() {
    if (overlay.width !== canvas.width || overlay.height !== canvas.height) {
      overlay.width = canvas.width;
      overlay.height = canvas.height;
    }
    text.clearRect(0, 0, overlay.width, overlay.height);
    shownText.length = 0;
  }
  // The text of the last frame, and when the first frame was complete.
  const shownText = [];
  window.tvOverlayText = shownText;
  function overlayText(s, x, y, rgb) {
    if (window.tvFirstFrameMs === undefined) window.tvFirstFrameMs = performance.now();
    shownText.push(s);
    text.font = '13px monospace';
    text.fillStyle = 'rgb(' + rgb.map(c => Math.round(255 * c)).join(',') + ')';
    text.fillText(s, x, y);
  }

  let running = false;
  function viewerEnded() {
    running = false;
    copyLink.disabled = true;
    state.textContent = 'The viewer has ended. Reload the page to start it again.';
    window.tvEnded = true;
  }

  // Copied text goes to the browser's clipboard (the viewer copies in the
  // frame after Ctrl+C, when the key's own copy event is over). A page
  // served over plain http from another machine has no navigator.clipboard:
  // then through a selected text area, while the key still counts as the
  // user's.
  function copyByCommand(s) {
    const area = document.createElement('textarea');
    area.value = s;
    area.style.position = 'fixed';
    area.style.opacity = '0';
    document.body.appendChild(area);
    area.select();
    const done = document.execCommand('copy');
    area.remove();
    canvas.focus();
    return done;
  }
  function writeClipboard(s) {
    if (navigator.clipboard && navigator.clipboard.writeText) {
      return navigator.clipboard.writeText(s).catch(() => {
        if (!copyByCommand(s)) throw new Error('refused');
      });
    }
    return copyByCommand(s) ? Promise.resolve() : Promise.reject(new Error('refused'));
  }
  function copyText(s) {
    writeClipboard(s).catch(() => {
      note.textContent = 'The browser\'s clipboard refused the copied text.';
    });
  }

  // A paste's text goes to the viewer, which asked for it on Ctrl+V.
  function withString(s, use) {
    const size = Module.lengthBytesUTF8(s);
    const at = Module._malloc(size + 1);
    Module.stringToUTF8(s, at, size + 1);
    try {
      use(at, size);
    } finally {
      Module._free(at);
    }
  }
  document.addEventListener('paste', event => {
    if (!running) return;
    const s = event.clipboardData ? event.clipboardData.getData('text/plain') : '';
    withString(s, (at, size) => Module._tv_web_pasted(at, size));
    event.preventDefault();
  });

  // The #e= fragment: percent-encoded UTF-8.
  function fragmentExpression() {
    if (!location.hash.startsWith('#e=')) return null;
    const raw = location.hash.slice(3);
    const bytes = [];
    for (let i = 0; i < raw.length; ++i) {
      if (raw[i] === '%' && /^[0-9A-Fa-f]{2}$/.test(raw.substr(i + 1, 2))) {
        bytes.push(parseInt(raw.substr(i + 1, 2), 16));
        i += 2;
      } else {
        const code = raw.charCodeAt(i);
        if (code > 0x7f) return { error: 'The link\'s expression is not percent-encoded UTF-8.' };
        bytes.push(code);
      }
    }
    if (bytes.some(b => b < 0x20 || b === 0x7f)) {
      return { error: 'The link\'s expression holds control characters; it was not entered.' };
    }
    if (bytes.length > Module._tv_web_text_limit()) {
      return { error: 'The link\'s expression is longer than the Expression field takes; it was not entered.' };
    }
    try {
      const s = new TextDecoder('utf-8', { fatal: true }).decode(new Uint8Array(bytes));
      return { text: s };
    } catch (e) {
      return { error: 'The link\'s expression is not valid UTF-8; it was not entered.' };
    }
  }

  function started() {
    running = true;
    copyLink.disabled = false;
    state.textContent = '';
    const e = fragmentExpression();
    if (e && e.error) {
      note.textContent = e.error;
    } else if (e) {
      withString(e.text, at => Module._tv_web_enter_expression(at));
    }
    canvas.focus();
    window.tvStarted = true;
  }

  copyLink.addEventListener('click', () => {
    const expression = Module.UTF8ToString(Module._tv_web_expression());
    const link = location.origin + location.pathname + '#e=' + encodeURIComponent(expression);
    note.textContent = '';
    const shown = () => { note.textContent = 'Link copied: ' + link; };
    const failed = () => { note.textContent = 'The clipboard refused the link: ' + link; };
    writeClipboard(link).then(shown, failed);
    canvas.focus();
  });

  window.Module = {
    canvas: canvas,
    consoleLine: consoleLine,
    overlayText: overlayText,
    overlayClear: overlayClear,
    copyText: copyText,
    viewerEnded: viewerEnded,
    postRun: [started],
    print: s => console.log(s),
    printErr: s => console.warn(s),
    onAbort: what => { running = false; state.textContent = 'The viewer stopped: ' + what; },
  };
})();
