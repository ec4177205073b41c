// The demo's backgrounds decoded by the engine and inflated alone by zlib and by libdeflate, in
// headless Chromium: serves build-web/png_decode_timing.* (bench/png_decode_timing.cpp, built
// by `make web`) on 127.0.0.1 and prints the line the page prints.
//
//   node bench/web_png.mjs [PAGE_FOLDER]

import {createServer} from 'node:http';
import {readFile} from 'node:fs/promises';
import {join} from 'node:path';

import {CHROMIUM} from '../tests/web/browser.mjs';

const folder = process.argv[2] ?? 'build-web';
const FILES = {
  '/png_decode_timing.html': 'text/html; charset=utf-8',
  '/png_decode_timing.js': 'text/javascript',
  '/png_decode_timing.wasm': 'application/wasm',
  '/png_decode_timing.data': 'application/octet-stream',
};

const server = createServer(async (request, response) => {
  const name = new URL(request.url, 'http://localhost').pathname;
  if (!FILES[name]) return response.writeHead(404).end();
  const body = await readFile(join(folder, name)).catch(() => null);
  if (!body) return response.writeHead(404).end();
  response.writeHead(200, {'Content-Type': FILES[name]}).end(body);
});
await new Promise((done) => server.listen(0, '127.0.0.1', done));

const {chromium} = await import('../tests/web/node_modules/playwright-core/index.mjs');
const browser = await chromium.launch({executablePath: CHROMIUM, headless: true, args: ['--no-sandbox']});
try {
  const page = await browser.newPage();
  const printed = new Promise((done) => page.on('console', (message) => {
    if (message.text().startsWith('four backgrounds') || message.text().includes('failed')) done(message.text());
  }));
  await page.goto(`http://127.0.0.1:${server.address().port}/png_decode_timing.html`);
  console.log(`headless Chromium: ${await printed}`);
} finally {
  await browser.close();
  server.close();
}
