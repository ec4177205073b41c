// Serves the web demo's page, the gallery's and the sound check's from a build folder on 127.0.0.1: only the
// pages' own files, nothing else the folder holds.
//   node scripts/serve-web.mjs [folder] [port]      port 0 (the default 8000 taken) picks a free one
// Prints the page's address once it listens. Also imported by the browser test.

import {createServer} from 'node:http';
import {readFile} from 'node:fs/promises';
import {join, resolve} from 'node:path';
import {pathToFileURL} from 'node:url';

const PAGE_FILES = {
  '/page.js': 'text/javascript; charset=utf-8',
  '/page.css': 'text/css; charset=utf-8',
  '/index.html': 'text/html; charset=utf-8',
  '/kestrune-demo.js': 'text/javascript',
  '/kestrune-demo.wasm': 'application/wasm',
  '/kestrune-demo.data': 'application/octet-stream',
  '/gallery.html': 'text/html; charset=utf-8',
  '/kestrune-gallery.js': 'text/javascript',
  '/kestrune-gallery.wasm': 'application/wasm',
  '/kestrune-gallery.data': 'application/octet-stream',
  '/sound_check.html': 'text/html; charset=utf-8',
  '/kestrune-sound-check.js': 'text/javascript',
  '/kestrune-sound-check.wasm': 'application/wasm',
  '/kestrune-sound-check.data': 'application/octet-stream',
};

// Resolves with the server and its address.
export function servePage(folder, port = 0) {
  const server = createServer(async (request, response) => {
    const path = new URL(request.url, 'http://localhost').pathname;
    const name = path === '/' ? '/index.html' : path;
    const type = PAGE_FILES[name];
    if (request.method !== 'GET' || !type) {
      response.writeHead(404).end();
      return;
    }
    try {
      const body = await readFile(join(folder, name));
      response.writeHead(200, {'Content-Type': type, 'Cache-Control': 'no-store'}).end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((done, failed) => {
    server.once('error', failed);
    server.listen(port, '127.0.0.1', () => done({server, address: `http://127.0.0.1:${server.address().port}/`}));
  });
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const folder = resolve(process.argv[2] ?? 'build-web');
  const port = Number(process.argv[3] ?? 8000);
  const {address} = await servePage(folder, port);
  console.log(`The web demo is at ${address} (Ctrl+C stops the server)`);
}
