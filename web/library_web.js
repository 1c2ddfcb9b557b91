// What the web build's C++ asks of the compiler's JavaScript libraries.
mergeInto(LibraryManager.library, {
  // The context the legacy GL emulation sets itself up on; pixels are kept
  // between frames, as a window's are on the desktop.
  tv_web_create_context__deps: ['$Browser'],
  tv_web_create_context: function(depth) {
    Module.ctx = Browser.createContext(Module['canvas'], true, true,
        {depth: depth != 0, preserveDrawingBuffer: true, antialias: false, alpha: false});
    return Module.ctx ? 1 : 0;
  },
  // The emulation's current colour (glColor's), which GL takes as the
  // colour of a raster position.
  tv_web_current_colour__deps: ['$GLImmediate'],
  tv_web_current_colour: function(rgb) {
    var c = GLImmediate.clientColor;
    HEAPF32[rgb >> 2] = c[0];
    HEAPF32[(rgb >> 2) + 1] = c[1];
    HEAPF32[(rgb >> 2) + 2] = c[2];
  },
});
