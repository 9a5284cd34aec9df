// The page around the game: the loading bar, the game's command line from the page's address,
// the data folder in the browser's persistent storage, and a one-line notice for what the player
// should know. crumblo.js (emscripten's loader) reads `Module` when it runs.
'use strict';

(function () {
  const dataDir = '/data';
  const scriptDir = '/scripts';
  const loading = document.getElementById('loading');
  const bar = document.getElementById('loading-bar');
  const loadingText = document.getElementById('loading-text');
  const notice = document.getElementById('notice');
  const params = new URLSearchParams(window.location.search);

  function showNotice(text) {
    notice.textContent = text;
    notice.hidden = false;
  }

  function fail(text) {
    loading.hidden = false;
    loading.classList.add('failed');
    loadingText.textContent = text;
  }

  // ?script=NAME runs an automation script served beside the page, as --script does; ?seed=N
  // and ?fixed-dt=S pass on as those options. A script name is a plain file name: nothing in
  // the address can reach another folder or another server.
  const args = ['--data-dir', dataDir];
  const scriptName = params.get('script');
  if (scriptName !== null && !/^[A-Za-z0-9_-][A-Za-z0-9_.-]*$/.test(scriptName)) {
    fail('The script name "' + scriptName + '" is not a plain file name.');
    throw new Error('bad script name: ' + scriptName);
  }
  if (scriptName !== null) args.push('--script', scriptDir + '/' + scriptName);
  for (const option of ['seed', 'fixed-dt']) {
    if (params.has(option)) args.push('--' + option, params.get(option));
  }

  // The data folder is read in from IndexedDB before the game starts, and written back after
  // every save. A page that cannot keep it (a private window, storage turned off) still plays,
  // from memory, and says so.
  const storage = { persistent: false, syncing: false, again: false, flushes: 0, failed: 0 };
  const cannotKeep = 'This browser cannot keep your progress.'; // one line on the narrowest phone

  function mountData() {
    ENV.CRUMBLO_ASSETS_DIR = '/assets'; // where the page's data file puts them
    FS.mkdir(dataDir);
    FS.mount(FS.filesystems.IDBFS, {}, dataDir);
    Module.addRunDependency('data folder');
    FS.syncfs(true, function (err) {
      storage.persistent = !err;
      if (err) {
        console.warn('persistent storage unavailable:', err);
        showNotice(cannotKeep);
      } else if (navigator.storage && navigator.storage.persist) {
        navigator.storage.persist().catch(function () {}); // ask not to be evicted; no prompt
      }
      Module.removeRunDependency('data folder');
    });
  }

  function loadScript() {
    if (scriptName === null) return;
    FS.mkdir(scriptDir);
    Module.addRunDependency('script');
    fetch(scriptName, { cache: 'no-store' })
      .then(function (response) {
        if (!response.ok) throw new Error('HTTP ' + response.status);
        return response.text();
      })
      .then(function (text) {
        FS.writeFile(scriptDir + '/' + scriptName, text);
        Module.removeRunDependency('script');
      })
      .catch(function (err) {
        console.error('cannot load the script ' + scriptName + ': ' + err.message);
        fail('Cannot load the script ' + scriptName + '.');
      });
  }

  // Every write the game completes asks for this; the writes of one frame go in one flush, and
  // a write during a flush gets a flush of its own after it.
  function persistData() {
    if (!storage.persistent) return;
    if (storage.syncing) {
      storage.again = true;
      return;
    }
    storage.syncing = true;
    setTimeout(function () {
      FS.syncfs(false, function (err) {
        storage.syncing = false;
        if (err) {
          storage.failed += 1;
          console.warn('saving to persistent storage failed:', err);
          showNotice('Saving failed: keep this page open.');
        } else {
          storage.flushes += 1;
        }
        if (storage.again) {
          storage.again = false;
          persistData();
        }
      });
    }, 0);
  }

  // Frame times as the page sees them, for the browser test and anyone measuring.
  const frames = { count: 0, busyMs: 0, firstFrameMs: null, lastFrameMs: null, busy: [] };
  let frameStart = 0;

  function setProgress(fraction, text) {
    bar.style.width = Math.round(Math.min(1, Math.max(0, fraction)) * 100) + '%';
    if (text) loadingText.textContent = text;
  }

  window.Module = {
    canvas: document.getElementById('canvas'),
    arguments: args,
    preRun: [mountData, loadScript],
    print: function (text) { console.log(text); },
    // The game's log goes to stderr with its level in front: errors show as the console's errors.
    printErr: function (text) {
      if (text.startsWith('[error]')) console.error(text);
      else if (text.startsWith('[warning]')) console.warn(text);
      else console.log(text);
    },
    // emscripten reports the download as "Downloading data... (done/total)".
    setStatus: function (text) {
      const m = text.match(/\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/);
      if (m) setProgress(0.9 * Number(m[1]) / Number(m[2]), 'Loading…');
      else if (text === '') setProgress(1, 'Starting…');
    },
    onAbort: function (what) { fail('The game stopped: ' + what); },
    preMainLoop: function () { frameStart = performance.now(); },
    postMainLoop: function () {
      const now = performance.now();
      if (frames.count === 0) {
        frames.firstFrameMs = now; // since the page began to load
        loading.hidden = true;
      }
      frames.count += 1;
      frames.lastFrameMs = now;
      frames.busyMs += now - frameStart;
      if (frames.busy.length < 36000) frames.busy.push(now - frameStart);
    },
    persistData: persistData,
    gameStopped: function (code) {
      Module.exitCode = code;
      if (code !== 0) showNotice('The game stopped (exit code ' + code + ').');
    },
    storage: storage,
    frames: frames,
  };

  // A hidden page runs no frames, and a phone may close it without showing it again: the game
  // hears of it at once, as an app sent to the background, and saves.
  document.addEventListener('visibilitychange', function () {
    if (Module.calledRun && Module._pageShown) Module._pageShown(document.visibilityState === 'visible' ? 1 : 0);
  });

  setProgress(0.02, 'Loading…');
})();
