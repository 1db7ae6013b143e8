// The browser half of the web runtime: loads index.wasm, binds its imports and drives the frames.
