// The page of the web edition: the transcript, the input, the saves panel,
// resuming, and other stations. The game itself is quill.js (createQuill),
// the game's own code built for WebAssembly; it reaches this page only
// through the Module.quill* functions below.
'use strict';

(function () {
  const BUILD = '@QUILL_BUILD@';
  const RECORD_VERSION = 1;
  const SAVES = '/saves';
  const REPLAY = '/replay';
  const HISTORY_KEY = 'quillandrine.history';
  const HISTORY_MAX = 1000;
  const STATUS = /Player Health : (.*?) \t Weapon : (.*)$/;

  const page = {
    transcript: document.getElementById('transcript'),
    status: document.getElementById('status-text'),
    notice: document.getElementById('notice'),
    form: document.getElementById('command-form'),
    input: document.getElementById('command'),
    prompt: document.getElementById('prompt'),
    completions: document.getElementById('completions'),
    over: document.getElementById('over'),
    refused: document.getElementById('refused'),
    saves: document.getElementById('saves'),
    saveList: document.getElementById('save-list'),
    savesEmpty: document.getElementById('saves-empty'),
    toggleSaves: document.getElementById('toggle-saves'),
    levelFile: document.getElementById('level-file'),
    saveFile: document.getElementById('save-file'),
  };

  // ---- The browser's storage: saves and the resume record (IndexedDB) ----

  let database = null;

  function openDatabase() {
    return new Promise((resolve) => {
      let request;
      try {
        request = indexedDB.open('quillandrine', 1);
      } catch (e) {
        resolve(null);
        return;
      }
      request.onupgradeneeded = () => {
        request.result.createObjectStore('saves');
        request.result.createObjectStore('resume');
      };
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => resolve(null);
      request.onblocked = () => resolve(null);
    });
  }

  function storeRequest(store, mode, action) {
    return new Promise((resolve, reject) => {
      if (!database) {
        reject(new Error('no storage'));
        return;
      }
      let transaction;
      try {
        transaction = database.transaction(store, mode);
        const request = action(transaction.objectStore(store));
        transaction.oncomplete = () => resolve(request ? request.result : undefined);
        transaction.onerror = () => reject(transaction.error);
        transaction.onabort = () => reject(transaction.error || new Error('aborted'));
      } catch (e) {
        reject(e);
      }
    });
  }

  async function allSaves() {
    if (!database) return new Map();
    const names = await storeRequest('saves', 'readonly', (s) => s.getAllKeys());
    const contents = await storeRequest('saves', 'readonly', (s) => s.getAll());
    return new Map(names.map((name, i) => [name, contents[i]]));
  }

  const putSave = (name, bytes) => storeRequest('saves', 'readwrite', (s) => s.put(bytes, name));
  const deleteSave = (name) => storeRequest('saves', 'readwrite', (s) => s.delete(name));
  const readRecord = () => storeRequest('resume', 'readonly', (s) => s.get('game'));

  // Record writes go one after the other, the last one wins.
  let recordWrites = Promise.resolve();
  function changeRecord(action) {
    recordWrites = recordWrites
      .then(() => storeRequest('resume', 'readwrite', action))
      .catch(() => {});
    return recordWrites;
  }
  const writeRecord = (record) => changeRecord((s) => s.put(record, 'game'));
  const forgetRecord = () => changeRecord((s) => s.delete('game'));

  // ---- The transcript ----

  function hashText(text) {
    let hash = 0x811c9dc5;
    for (let i = 0; i < text.length; i++) {
      hash ^= text.charCodeAt(i);
      hash = Math.imul(hash, 0x01000193) >>> 0;
    }
    return `${text.length}:${hash.toString(16)}`;
  }

  function showStatus(text) {
    const lines = text.split('\n');
    for (let i = lines.length - 1; i >= 0; i--) {
      const match = STATUS.exec(lines[i]);
      if (match) {
        page.status.textContent = `Player Health : ${match[1]}   Weapon : ${match[2]}`;
        return;
      }
    }
  }

  function append(text, kind) {
    const span = document.createElement('span');
    if (kind) span.className = kind;
    // The player has just typed the command; a screen reader already spoke it.
    if (kind === 'typed') span.setAttribute('aria-hidden', 'true');
    span.textContent = text;
    page.transcript.appendChild(span);
    page.transcript.scrollTop = page.transcript.scrollHeight;
  }

  // What the game is doing, for scripts that drive the page (the tests):
  // starting, reading (with a count of reads), busy, over or refused.
  let reads = 0;
  function setState(state) {
    document.body.dataset.state = state;
    document.body.dataset.reads = String(reads);
  }

  function setNotice(text) {
    page.notice.textContent = text;
  }

  // ---- History ----

  let history = [];
  try {
    history = JSON.parse(localStorage.getItem(HISTORY_KEY) || '[]');
    if (!Array.isArray(history)) history = [];
  } catch (e) {
    history = [];
  }
  let historyAt = history.length;
  let draft = '';

  function remember(line) {
    if (line.trim() === '') return;
    if (history[history.length - 1] !== line) history.push(line);
    if (history.length > HISTORY_MAX) history = history.slice(-HISTORY_MAX);
    try {
      localStorage.setItem(HISTORY_KEY, JSON.stringify(history));
    } catch (e) {
      // History is a comfort; a full or closed storage leaves it to this page.
    }
  }

  // ---- A game: one instance of the engine ----

  let game = null;
  // The level asked for in the address (?level=), if any.
  let requestedLevel = null;
  let savesInMemory = new Map();

  function writeFolder(FS, folder, files) {
    for (const [name, bytes] of files) {
      const parts = name.split('/');
      let at = folder;
      for (const part of parts.slice(0, -1)) {
        at += `/${part}`;
        try {
          FS.mkdir(at);
        } catch (e) {
          // already there
        }
      }
      FS.writeFile(`${folder}/${name}`, bytes);
    }
  }

  function levelLabel(level) {
    return level.source === 'shipped' ? 'the shipped station' : level.name;
  }

  // level: {source: 'shipped'} or {source: 'file' | 'url', name, text (Uint8Array)}.
  // record: a resume record to replay, or null for a new game.
  function startGame(level, record) {
    if (game) game.abandoned = true;
    const current = {
      level,
      record,
      replaying: !!record,
      lines: [],
      queue: [],
      read: null,
      output: '',
      started: false,
      ended: false,
      abandoned: false,
      module: null,
    };
    game = current;
    setState('starting');
    page.transcript.textContent = '';
    page.completions.textContent = '';
    page.over.hidden = true;
    page.refused.hidden = true;
    page.input.disabled = false;
    page.status.textContent = 'Starting…';
    page.prompt.textContent = '>';

    const live = () => game === current && !current.abandoned;
    let replayAt = 0;
    // Until a resumed game has caught up, its output is held back and checked.
    let held = '';

    // The record's lines are all played back: what they printed is shown and
    // the game goes on in the folder of the saves.
    const finishReplay = () => {
      current.replaying = false;
      current.lines = current.record.lines.slice();
      current.output = held;
      append(held);
      showStatus(held);
      current.module.FS.chdir(SAVES);
    };

    const module = {
      arguments: [`--level=${level.source === 'shipped' ? 'gameLevel.xml' : level.name}`],
      print: () => {},
      printErr: (text) => console.warn(text),
      preRun: [
        () => {
          const FS = module.FS;
          const ENV = module.ENV;
          FS.mkdir(SAVES);
          FS.mkdir(REPLAY);
          writeFolder(FS, SAVES, savesInMemory);
          if (level.source === 'shipped') {
            FS.chdir('/station');
          } else {
            FS.mkdir('/levels');
            FS.writeFile(`/levels/${level.name}`, level.text);
            FS.chdir('/levels');
          }
          ENV.QUILL_SAVES = current.replaying ? REPLAY : SAVES;
        },
      ],
      quillShow(text, error) {
        if (!live()) return;
        if (current.replaying) {
          held += text;
          return;
        }
        current.output += text;
        append(text, error ? 'error' : null);
        showStatus(text);
      },
      quillStarted() {
        if (!live()) return;
        current.started = true;
      },
      // An answer at once when there is one: the next line of the record
      // being played back, or a line typed ahead (during a pause).
      quillReadNow(prompt, command) {
        if (!live()) return '';
        if (current.replaying) {
          const lines = current.record.lines;
          if (replayAt < lines.length) {
            const entry = lines[replayAt++];
            if (entry.loaded !== undefined) placeLoaded(module.FS, REPLAY, entry);
            held += `${prompt}${asTaken(entry.text)}\n`;
            if (replayAt === lines.length && hashText(held) !== current.record.check) {
              failResume('it does not play back the same');
              return '';
            }
            return `L${entry.text}`;
          }
          finishReplay();
        }
        if (current.queue.length === 0) return '';
        let answer = '';
        current.read = { prompt, command, resolve: (text) => (answer = text) };
        reads += 1;
        deliver(current, current.queue.shift());
        return answer;
      },
      quillRead(prompt, command) {
        if (!live()) return new Promise(() => {});
        page.prompt.textContent = prompt.trim() || '>';
        return new Promise((resolve) => {
          current.read = { prompt, command, resolve };
          reads += 1;
          setState('reading');
          deliverQueued();
        });
      },
      quillCompleted(addition, candidates) {
        if (!live()) return;
        showCompletion(addition, candidates);
      },
      quillPause(milliseconds) {
        if (!live() || current.replaying) return Promise.resolve();
        // A script driving the page may shorten the pauses (window.quillPauseScale).
        const scale = typeof window.quillPauseScale === 'number' ? window.quillPauseScale : 1;
        return new Promise((resolve) => setTimeout(resolve, milliseconds * scale));
      },
      quillEnd(status) {
        if (!live()) return;
        if (current.replaying) {
          failResume('the game ended while playing it back');
          return;
        }
        current.ended = true;
        current.read = null;
        page.input.disabled = true;
        page.prompt.textContent = '>';
        forgetRecord();
        if (!current.started) {
          setState('refused');
          page.refused.hidden = false;
          page.status.textContent = `${levelLabel(level)} cannot be played`;
          document.getElementById('play-shipped').focus();
        } else {
          setState('over');
          page.over.hidden = false;
          page.status.textContent = `The game is over${status === 0 ? '' : ` (status ${status})`}.`;
          document.getElementById('over-new-game').focus();
        }
      },
      // A save is written only once the browser has stored it.
      // Played back, a save fails again where it failed.
      quillKeepFile(path, bytes) {
        if (!live()) return true;
        if (current.replaying) {
          const entry = current.record.lines[replayAt - 1];
          return !(entry && entry.refused);
        }
        if (!path.startsWith(`${SAVES}/`)) return true;
        const name = path.slice(SAVES.length + 1);
        const entry = current.lines[current.lines.length - 1];
        return putSave(name, bytes.slice()).then(
          () => {
            savesInMemory.set(name, bytes.slice());
            showSaves();
            return true;
          },
          () => {
            if (entry) entry.refused = true;
            return false;
          }
        );
      },
    };
    current.module = module;
    createQuill(module).catch((error) => {
      if (!live()) return;
      if (current.replaying) {
        failResume('the engine stopped');
      } else {
        append(`\nThe game stopped: ${error}\n`, 'error');
      }
    });
  }

  // The save a Load read, as it was then, back where the game looks for it.
  function placeLoaded(FS, folder, entry) {
    const path = `${folder}/${entry.loaded.name}`;
    try {
      FS.unlink(path);
    } catch (e) {
      // not there
    }
    if (entry.loaded.bytes) writeFolder(FS, folder, [[entry.loaded.name, entry.loaded.bytes]]);
  }

  function failResume(reason) {
    setNotice(`The last game could not be resumed (${reason}); a new game has started.`);
    forgetRecord();
    startGame(requestedLevel || { source: 'shipped' }, null);
  }

  // ---- Typing ----

  function deliverQueued() {
    const current = game;
    if (!current || !current.read || current.queue.length === 0) return;
    const line = current.queue.shift();
    deliver(current, line);
  }

  // A line as the game takes it: a final carriage return dropped, the line
  // cut at 1 MiB of its UTF-8 bytes.
  function asTaken(line) {
    const ended = line.endsWith('\r') ? line.slice(0, -1) : line;
    const bytes = new TextEncoder().encode(ended);
    return bytes.length <= 1048576 ? ended : new TextDecoder().decode(bytes.subarray(0, 1048576));
  }

  function deliver(current, line) {
    const read = current.read;
    current.read = null;
    setState('busy');
    page.completions.textContent = '';
    const entry = { text: line };
    // What a Load reads is kept with the line, so that the game comes back
    // the same even when that save has changed or gone since.
    const load = /^Load (.+)$/.exec(line);
    if (read.command && load) {
      const name = load[1];
      let bytes = null;
      try {
        bytes = current.module.FS.readFile(`${SAVES}/${name}`);
      } catch (e) {
        bytes = null;
      }
      entry.loaded = { name, bytes };
    }
    current.lines.push(entry);
    const shown = asTaken(line);
    append(read.prompt);
    append(shown, 'typed');
    append('\n');
    current.output += `${read.prompt}${shown}\n`;
    if (read.command) remember(line);
    historyAt = history.length;
    writeRecord({
      version: RECORD_VERSION,
      build: BUILD,
      level: current.level,
      lines: current.lines,
      check: hashText(current.output),
    });
    read.resolve(`L${line}`);
  }

  page.form.addEventListener('submit', (event) => {
    event.preventDefault();
    const current = game;
    if (!current || current.ended) return;
    const line = page.input.value;
    page.input.value = '';
    draft = '';
    // Typed during a pause, the line waits for the next prompt.
    current.queue.push(line);
    deliverQueued();
  });

  function showCompletion(addition, candidates) {
    const input = page.input;
    const list = candidates.split('\n').filter((one) => one !== '');
    if (addition) {
      const at = input.selectionStart;
      input.value = input.value.slice(0, at) + addition + input.value.slice(at);
      input.setSelectionRange(at + addition.length, at + addition.length);
      page.completions.textContent = '';
    } else if (list.length > 1) {
      page.completions.textContent = list.join('\n');
    } else {
      page.completions.textContent = list.length === 0 ? 'No completion.' : '';
    }
  }

  page.input.addEventListener('keydown', (event) => {
    const input = page.input;
    if (event.key === 'Tab' && !event.shiftKey && !event.altKey && !event.ctrlKey) {
      // On an empty line Tab moves on, so that the keyboard never gets stuck here.
      if (input.value === '') return;
      event.preventDefault();
      const current = game;
      if (!current || !current.read || !current.read.command) return;
      const read = current.read;
      current.read = null;
      setState('busy');
      read.resolve(`C${input.value.slice(0, input.selectionStart)}`);
    } else if (event.key === 'ArrowUp') {
      if (historyAt === 0) return;
      event.preventDefault();
      if (historyAt === history.length) draft = input.value;
      historyAt -= 1;
      input.value = history[historyAt];
    } else if (event.key === 'ArrowDown') {
      if (historyAt >= history.length) return;
      event.preventDefault();
      historyAt += 1;
      input.value = historyAt === history.length ? draft : history[historyAt];
    }
  });

  // ---- The saves panel ----

  function download(name, bytes) {
    const url = URL.createObjectURL(new Blob([bytes], { type: 'application/xml' }));
    const link = document.createElement('a');
    link.href = url;
    link.download = name.split('/').pop();
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
  }

  function typeCommand(line) {
    const current = game;
    if (!current || current.ended) return;
    current.queue.push(line);
    deliverQueued();
    page.input.focus();
  }

  function showSaves() {
    const names = [...savesInMemory.keys()].sort();
    page.savesEmpty.hidden = names.length > 0;
    page.saveList.textContent = '';
    for (const name of names) {
      const item = document.createElement('li');
      const label = document.createElement('span');
      label.className = 'save-name';
      label.textContent = name;
      item.appendChild(label);
      const buttons = [
        ['Load', `Load ${name}`, () => typeCommand(`Load ${name}`)],
        ['Download', `Download ${name}`, () => download(name, savesInMemory.get(name))],
        ['Delete', `Delete ${name}`, () => removeSave(name)],
      ];
      for (const [text, label2, action] of buttons) {
        const button = document.createElement('button');
        button.type = 'button';
        button.textContent = text;
        button.setAttribute('aria-label', label2);
        button.addEventListener('click', action);
        item.appendChild(button);
      }
      page.saveList.appendChild(item);
    }
  }

  async function removeSave(name) {
    try {
      await deleteSave(name);
    } catch (e) {
      setNotice(`Could not delete ${name} from the browser's storage.`);
      return;
    }
    savesInMemory.delete(name);
    if (game && game.module && game.module.FS) {
      try {
        game.module.FS.unlink(`${SAVES}/${name}`);
      } catch (e) {
        // not in this game's folder
      }
    }
    setNotice(`${name} deleted.`);
    showSaves();
  }

  function readChosenFile(input) {
    return new Promise((resolve) => {
      input.value = '';
      input.onchange = async () => {
        const file = input.files && input.files[0];
        resolve(file ? { name: file.name, text: new Uint8Array(await file.arrayBuffer()) } : null);
      };
      input.click();
    });
  }

  // A name the engine's folders can hold: one file name, never a path.
  function fileName(name, otherwise) {
    const plain = String(name || '').replace(/[\\/\0]/g, '_');
    return plain === '' || plain === '.' || plain === '..' ? otherwise : plain;
  }

  async function uploadSave() {
    const file = await readChosenFile(page.saveFile);
    if (!file) return;
    const name = fileName(file.name, 'save.xml');
    try {
      await putSave(name, file.text);
    } catch (e) {
      setNotice(`Could not keep ${name}: the browser's storage refused it.`);
      return;
    }
    savesInMemory.set(name, file.text);
    if (game && game.module && game.module.FS && !game.ended) {
      try {
        writeFolder(game.module.FS, SAVES, [[name, file.text]]);
      } catch (e) {
        // the next game will have it
      }
    }
    setNotice(`${name} uploaded: type Load ${name}, or use its Load button.`);
    showSaves();
  }

  // ---- Stations ----

  function newGame(level) {
    setNotice('');
    forgetRecord();
    startGame(level || { source: 'shipped' }, null);
    page.input.focus();
  }

  async function openLevel() {
    const file = await readChosenFile(page.levelFile);
    if (!file) return;
    newGame({ source: 'file', name: fileName(file.name, 'level.xml'), text: file.text });
  }

  async function levelFromAddress(address) {
    let url;
    try {
      url = new URL(address, location.href);
    } catch (e) {
      return { error: `${address} is not an address` };
    }
    if (url.origin !== location.origin || location.protocol === 'file:') {
      return { error: `${address} is not on this site` };
    }
    try {
      const response = await fetch(url);
      if (!response.ok) return { error: `${address} could not be read (${response.status})` };
      const name = fileName(decodeURIComponent(url.pathname.split('/').pop()), 'level.xml');
      return {
        level: { source: 'url', name, url: url.href, text: new Uint8Array(await response.arrayBuffer()) },
      };
    } catch (e) {
      return { error: `${address} could not be read` };
    }
  }

  function usableRecord(record, wanted) {
    if (!record) return null;
    if (record.version !== RECORD_VERSION || record.build !== BUILD) {
      return 'it was made by another version of the game';
    }
    if (!record.level || !Array.isArray(record.lines) || typeof record.check !== 'string') {
      return 'its record is damaged';
    }
    if (wanted && (record.level.source !== 'url' || record.level.url !== wanted)) {
      return 'it played another level';
    }
    return '';
  }

  document.getElementById('new-game').addEventListener('click', () =>
    newGame(game && game.started ? game.level : null)
  );
  document.getElementById('over-new-game').addEventListener('click', () =>
    newGame(game ? game.level : null)
  );
  document.getElementById('play-shipped').addEventListener('click', () => newGame(null));
  document.getElementById('open-level').addEventListener('click', openLevel);
  document.getElementById('upload-save').addEventListener('click', uploadSave);
  page.toggleSaves.addEventListener('click', () => {
    const open = page.saves.hidden;
    page.saves.hidden = !open;
    page.toggleSaves.setAttribute('aria-expanded', String(open));
  });

  // ---- Start ----

  async function start() {
    database = await openDatabase();
    if (!database) {
      setNotice('This browser keeps no saves for this page: Save will fail and the game will not resume.');
    } else {
      try {
        savesInMemory = await allSaves();
      } catch (e) {
        savesInMemory = new Map();
      }
    }
    showSaves();
    const address = new URLSearchParams(location.search).get('level');
    let wanted = null;
    if (address !== null) {
      const found = await levelFromAddress(address);
      if (found.error) {
        setNotice(`${found.error}; playing the shipped station instead.`);
      } else {
        wanted = found.level;
        requestedLevel = wanted;
      }
    }
    let record = null;
    try {
      record = database ? await readRecord() : null;
    } catch (e) {
      record = null;
    }
    const problem = usableRecord(record, wanted ? wanted.url : null);
    if (problem === '') {
      if (wanted) record.level = wanted;
      startGame(record.level, record);
    } else {
      if (problem) setNotice(`The last game could not be resumed (${problem}); a new game has started.`);
      if (record) forgetRecord();
      startGame(wanted || { source: 'shipped' }, null);
    }
    page.input.focus();
  }

  start();
})();
