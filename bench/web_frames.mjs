// Frame figures of the web demo in headless Chromium: with a page at rest and while a
// transition plays (four, drawn at random, averaged), the loop iterations per second, the
// frames shown on the canvas per second, the time one iteration takes between two sleeps and
// the share of the page's main thread the program keeps busy (wall time between two sleeps,
// so a loaded machine inflates it), the CPU time the whole browser (every process of its
// profile: browser, renderer, GPU) used, as a share of one core, and how many sleeps a second
// were the long ones of a still picture (none while a transition moves). Prints one line per
// state, beside the same figures of the native build when bench/web_frames_native has written
// them.
//
//   node bench/web_frames.mjs [PAGE_FOLDER] [NATIVE_FIGURES]
//
// `make bench-web` builds both and runs this.

import {existsSync, readFileSync, readdirSync} from 'node:fs';

import {openDemo} from '../tests/web/browser.mjs';

const [folder = 'build-web', nativeFile] = process.argv.slice(2);
const TRANSITIONS = 4;
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// Clock ticks of CPU (user + system) used so far by every process started with this profile.
function browserTicks(profile) {
  let ticks = 0;
  for (const pid of readdirSync('/proc').filter((name) => /^\d+$/.test(name))) {
    try {
      if (!readFileSync(`/proc/${pid}/cmdline`, 'utf8').includes(`--user-data-dir=${profile}`)) continue;
      const fields = readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
      ticks += Number(fields[11]) + Number(fields[12]);  // utime and stime, fields 14 and 15
    } catch {
      // the process ended meanwhile
    }
  }
  return ticks;
}
const TICKS_PER_SECOND = 100;

async function measure(page, milliseconds) {
  const read = async () => ({
    ...(await page.evaluate(() => ({...Module.kestrune, context: undefined, at: performance.now()}))),
    ticks: browserTicks(demo.profile),
  });
  const a = await read();
  await sleep(milliseconds);
  const b = await read();
  const seconds = (b.at - a.at) / 1000;
  const iterations = b.presented - a.presented;
  return {
    iterationsPerSecond: iterations / seconds,
    shownPerSecond: (b.shown - a.shown) / seconds,
    workMilliseconds: (b.workMilliseconds - a.workMilliseconds) / (b.sleeps - a.sleeps),
    busyPercent: (100 * (b.workMilliseconds - a.workMilliseconds)) / (b.at - a.at),
    cpuPercent: (100 * (b.ticks - a.ticks)) / TICKS_PER_SECOND / seconds,
    stillPerSecond: ((b.stillSleeps ?? 0) - (a.stillSleeps ?? 0)) / seconds,
  };
}

const demo = await openDemo(folder);
try {
  const {page} = demo;
  // The first page fades in from black over 2 s; then it rests.
  await page.waitForFunction(() => Module.kestrune && Module.kestrune.shown > 0, null, {timeout: 30000});
  await sleep(3000);
  const rest = await measure(page, 5000);
  // Each transition is drawn at random: four of them, averaged.
  const transitions = [];
  for (let i = 0; i < TRANSITIONS; ++i) {
    await page.keyboard.press('Space');
    await sleep(100);
    transitions.push(await measure(page, 1700));
    await sleep(600);
  }
  const mean = (key) => transitions.reduce((sum, t) => sum + t[key], 0) / transitions.length;
  const transition = {
    iterationsPerSecond: mean('iterationsPerSecond'),
    shownPerSecond: mean('shownPerSecond'),
    workMilliseconds: mean('workMilliseconds'),
    busyPercent: mean('busyPercent'),
    cpuPercent: mean('cpuPercent'),
    stillPerSecond: mean('stillPerSecond'),
  };

  const native = nativeFile && existsSync(nativeFile) ? JSON.parse(readFileSync(nativeFile, 'utf8')) : null;
  const line = (name, web, nativeFigures) => {
    let text = `${name.padEnd(11)} browser: ${web.iterationsPerSecond.toFixed(0).padStart(5)} iterations/s, ` +
        `${web.shownPerSecond.toFixed(1).padStart(6)} frames shown/s, ${web.workMilliseconds.toFixed(3)} ms/iteration, ` +
        `main thread ${web.busyPercent.toFixed(1).padStart(4)} % busy, browser CPU ${web.cpuPercent.toFixed(1).padStart(5)} % of a core, ` +
        `${web.stillPerSecond.toFixed(1)} still sleeps/s`;
    if (nativeFigures) {
      text += ` | native: ${nativeFigures.workMilliseconds.toFixed(3)} ms/iteration` +
          ` (browser/native ${(web.workMilliseconds / nativeFigures.workMilliseconds).toFixed(2)})`;
    }
    console.log(text);
  };
  line('at rest', rest, native?.rest);
  line('transition', transition, native?.transition);
} finally {
  await demo.close();
}
