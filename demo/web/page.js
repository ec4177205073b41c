// The page around a Kestrune program: the canvas fitted to the window, the program's files
// fetched with their progress shown, its phase in Module.kestrunePhase and on the page, and
// "Start again" once it has ended. Shared by the demo's page and the gallery's; the script
// element names the program (data-program: its .js, .wasm and .data) and how the page calls
// it (data-title: "The demo has ended."). The page holds a canvas #canvas, #status with
// #progress, #message and #again, and #hint with a .keys and a .touch part.
(() => {
  const script = document.currentScript;
  const PROGRAM = script.dataset.program;
  const TITLE = script.dataset.title;
  const canvas = document.getElementById('canvas');
  const progress = document.getElementById('progress');
  const message = document.getElementById('message');
  const again = document.getElementById('again');
  const hint = document.getElementById('hint');
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());

  // Phones and tablets are driven by touch; the hint names what this device has.
  document.body.classList.toggle('touch', matchMedia('(pointer: coarse)').matches);

  // The canvas at the largest size that leaves the status and the hint in view, a margin
  // around: whole multiples of device pixels from 1× up, a smooth fraction below; centred on
  // whole CSS pixels, so a whole multiple lands on whole device pixels too.
  const EDGE = 8;
  function fitCanvas() {
    const viewWidth = document.documentElement.clientWidth, viewHeight = window.innerHeight;
    const below = document.getElementById('status').offsetHeight + hint.offsetHeight + 2 * EDGE;
    const ratio = window.devicePixelRatio || 1;
    let scale = Math.min((viewWidth - 2 * EDGE) / canvas.width, (viewHeight - 2 * EDGE - below) / canvas.height);
    scale = Math.max(0.1, scale);
    const whole = scale >= 1;
    if (whole) scale = Math.floor(scale * ratio) / ratio;
    const width = canvas.width * scale, height = canvas.height * scale;
    canvas.style.width = `${width}px`;
    canvas.style.height = `${height}px`;
    canvas.style.marginLeft = `${Math.floor((viewWidth - width) / 2)}px`;
    canvas.style.marginTop = `${Math.max(EDGE, Math.floor((viewHeight - height - below) / 2))}px`;
    canvas.classList.toggle('whole', whole);
  }
  window.addEventListener('resize', fitCanvas);
  fitCanvas();

  // The page's files, fetched once with their progress shown; a restart reuses them.
  async function fetchAll(names) {
    const responses = await Promise.all(names.map(async (name) => {
      const response = await fetch(name);
      if (!response.ok) throw new Error(`${name}: ${response.status} ${response.statusText}`);
      return response;
    }));
    const sizes = responses.map((r) => Number(r.headers.get('Content-Length')) || 0);
    const total = sizes.reduce((a, b) => a + b, 0);
    let loaded = 0;
    return Promise.all(responses.map(async (response) => {
      const reader = response.body.getReader();
      const chunks = [];
      for (;;) {
        const {done, value} = await reader.read();
        if (done) break;
        chunks.push(value);
        loaded += value.length;
        if (total > 0) progress.value = Math.min(1, loaded / total);
      }
      return new Blob(chunks).arrayBuffer();
    }));
  }

  function setPhase(phase, text) {
    Module.kestrunePhase = phase;
    message.textContent = text;
    progress.hidden = phase !== 'loading';
    again.hidden = phase !== 'ended' && phase !== 'failed';
  }

  // ?record in the address: the program records its session (KESTRUNE_RECORD, into the page's
  // memory), and once it has ended the page offers the recording for kst::gametest::replay.
  const RECORDING = new URLSearchParams(location.search).has('record') ? '/session.krec' : null;
  function offerRecording(module) {
    let bytes;
    try {
      bytes = module.FS.readFile(RECORDING);
    } catch (error) {
      return;  // the program ended before its loop began
    }
    const link = document.createElement('a');
    link.id = 'recording';
    link.download = 'session.krec';
    link.href = URL.createObjectURL(new Blob([bytes], {type: 'text/plain'}));
    link.textContent = 'Download the recorded session';
    document.getElementById('status').appendChild(link);
  }

  let files;
  // One run of the program, on a fresh module: the C++ program's state starts anew each time.
  function start() {
    window.Module = {
      // The page's state for a reader of the page (the browser test): loading, running, ended.
      kestrunePhase: 'loading',
      canvas,
      wasmBinary: files.wasm,
      getPreloadedPackage: (name) => name.endsWith('.data') ? files.data.slice(0) : null,
      onRuntimeInitialized() { setPhase('running', ''); },
      preRun: [(module) => { if (RECORDING) module.ENV.KESTRUNE_RECORD = RECORDING; }],
      onExit(code) {
        setPhase('ended', code === 1 || code === 0 ? `${TITLE} has ended.` : `${TITLE} has ended (status ${code}).`);
        if (RECORDING) offerRecording(window.Module);
        again.focus();
      },
      printErr(text) { console.error(text); },
    };
    setPhase('loading', 'Loading…');
    createKestrune(window.Module);
  }
  again.addEventListener('click', () => {
    document.getElementById('recording')?.remove();
    canvas.focus();
    start();
  });

  window.addEventListener('error', (event) => {
    if (!window.Module || Module.kestrunePhase === 'ended') return;  // the exit status, thrown to stop the program
    setPhase('failed', `${TITLE} stopped: ${event.message}`);
  });

  window.Module = {kestrunePhase: 'loading'};
  fetchAll([`${PROGRAM}.js`, `${PROGRAM}.wasm`, `${PROGRAM}.data`]).then(([js, wasm, data]) => {
    files = {wasm, data};
    const program = document.createElement('script');
    program.src = URL.createObjectURL(new Blob([js], {type: 'text/javascript'}));
    program.onload = start;
    document.body.appendChild(program);
  }).catch((error) => setPhase('failed', `${TITLE} could not load: ${error.message}`));
})();
