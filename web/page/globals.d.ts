// What the page's scripts take from the emscripten loader, which is not checked itself.
declare function createVolnarisCore(options: { wasmBinary: Uint8Array }): Promise<any>;
