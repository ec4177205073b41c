// Debian's Chromium, headless, driven through playwright-core (which never downloads a
// browser of its own), with the web demo's page served on 127.0.0.1. Used by the browser test
// and the frame-rate benchmark.

import {existsSync, mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';

import {servePage} from '../../scripts/serve-web.mjs';

export const CHROMIUM = process.env.KESTRUNE_CHROMIUM || '/usr/bin/chromium';
export const PAGE_FILES = ['index.html', 'page.js', 'page.css', 'kestrune-demo.js', 'kestrune-demo.wasm', 'kestrune-demo.data'];

// A quiet browser that asks nothing of the network, with a profile of its own.
const CHROMIUM_FLAGS = [
  '--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
];

export function missingPageFiles(folder, files = PAGE_FILES) {
  return files.filter((name) => !existsSync(join(folder, name)));
}

// The opening every browser test shares: without a Chromium the test is skipped (status 77,
// CTest's skip); a page folder missing any of `files` fails it, saying how to build the page.
export function requirePage(folder, files = PAGE_FILES) {
  if (!existsSync(CHROMIUM)) {
    console.log(`skipped: no Chromium at ${CHROMIUM}`);
    process.exit(77);
  }
  const missing = missingPageFiles(folder, files);
  if (missing.length) {
    console.error(`FAILED: the page is not built (${missing.join(', ')} missing in ${folder}): run make web`);
    process.exit(1);
  }
}

// {page, address, problems, profile, close}: the demo's page (or the page `path` names) loaded
// and running, in a browser window of `viewport` (CSS pixels) at `deviceScaleFactor`, with a
// touch screen (a phone) if `touch`, running `initScript` (a function) in the page before its
// own scripts. `problems` collects the page's uncaught errors and every
// request the server refused.
export async function openDemo(folder, {path = '', viewport = {width: 800, height: 700}, deviceScaleFactor = 1, touch = false, initScript = null} = {}) {
  const {chromium} = await import('playwright-core');
  const {server, address} = await servePage(folder);
  const profile = mkdtempSync(join(tmpdir(), 'kestrune-chromium-'));
  let context;
  const close = async () => {
    if (context) await context.close().catch(() => {});
    server.close();
    rmSync(profile, {recursive: true, force: true});
  };
  try {
    context = await chromium.launchPersistentContext(profile, {
      executablePath: CHROMIUM, headless: true, args: CHROMIUM_FLAGS,
      viewport, deviceScaleFactor, hasTouch: touch, isMobile: touch,
    });
    const page = context.pages()[0] ?? await context.newPage();
    const problems = [];
    page.on('pageerror', (error) => problems.push(String(error)));
    page.on('response', (response) => {
      if (response.status() >= 400) problems.push(`${response.url()}: ${response.status()}`);
    });
    if (initScript) await page.addInitScript(initScript);
    await page.goto(address + path);
    await page.waitForFunction(() => window.Module && Module.kestrunePhase !== 'loading', null, {timeout: 30000});
    const phase = await page.evaluate(() => Module.kestrunePhase);
    if (phase !== 'running') throw new Error(`the page did not start (${phase}): ${problems.join('; ')}`);
    return {page, address, problems, profile, close};
  } catch (error) {
    await close();
    throw error;
  }
}

// The counters the web backend keeps: frames presented (one per loop iteration) and shown.
export function frameCounters(page) {
  return page.evaluate(() => ({presented: Module.kestrune?.presented ?? 0, shown: Module.kestrune?.shown ?? 0}));
}
