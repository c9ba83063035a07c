// Runs inside the game's module before main().
//
// Records and settings live in the browser's IndexedDB, one entry per key (database "leapway-records",
// object store "prefs", each entry {kind: "int" or "float", value}). Before the game starts they are
// read into the in-memory file /data/prefs.json that the game's store reads; every write of the store
// then sends the keys it changed (Module.leapwayRecords.put), and each is settled in one transaction
// with what the other tabs wrote, by the rule the game declared for it: a record keeps the greater
// value, a setting the one written last. The other tabs hear of it through a BroadcastChannel and take
// the new values without a reload.
Module.leapwayKeptWrites = 0;
Module.leapwayRecords = (function () {
  const DB_NAME = "leapway-records";
  const STORE = "prefs";
  // Earlier builds kept the whole data folder in one database named after it (emscripten's IDBFS).
  const OLD_DB = "/data";
  const channel = typeof BroadcastChannel === "function" ? new BroadcastChannel("leapway-records") : null;
  const waiting = new Map();  // key -> {kind, value, rule}, not yet in the storage
  let db = null;
  let opening = null;
  let openedBefore = false;
  let flushing = false;
  let timer = null;
  let retryDelay = 0;
  let warned = false;

  const describe = (error) => (error && (error.message || error.name)) || String(error);
  const usable = (entry) => entry && (entry.kind === "int" || entry.kind === "float") &&
                            typeof entry.value === "number" && Number.isFinite(entry.value);
  const settled = (request) => new Promise((done, fail) => {
    request.onsuccess = () => done(request.result);
    request.onerror = () => fail(request.error);
  });
  const finished = (transaction) => new Promise((done, fail) => {
    transaction.oncomplete = () => done();
    transaction.onerror = () => fail(transaction.error);
    transaction.onabort = () => fail(transaction.error || new DOMException("the write was abandoned", "AbortError"));
  });

  // Opens the database; one made afresh after the game had it open was cleared under the game, and the
  // game's values are written into it again.
  function open() {
    if (db) return Promise.resolve(db);
    if (opening) return opening;
    opening = new Promise((done, fail) => {
      let created = false;
      const request = indexedDB.open(DB_NAME, 1);
      request.onupgradeneeded = () => {
        created = true;
        request.result.createObjectStore(STORE);
      };
      request.onsuccess = () => {
        const opened = request.result;
        // Clearing the site's storage closes the database under the game: it is opened again.
        opened.onclose = () => {
          if (db === opened) db = null;
          setTimeout(() => open().catch(() => {}), 0);
        };
        opened.onversionchange = () => opened.close();
        db = opened;
        opening = null;
        const cleared = created && openedBefore;
        const first = !openedBefore;
        openedBefore = true;
        if (cleared && Module._leapway_records_write_all_again) Module._leapway_records_write_all_again();
        done(first && created ? migrate(opened).catch(() => {}).then(() => opened) : opened);
      };
      request.onerror = () => {
        opening = null;
        fail(request.error);
      };
    });
    return opening;
  }

  // The records of an earlier build's folder, copied once into a database made for the first time.
  function oldFolderRecords() {
    return new Promise((done) => {
      const request = indexedDB.open(OLD_DB);
      request.onupgradeneeded = () => request.transaction.abort();  // there is none: make none
      request.onerror = () => done(null);
      request.onsuccess = () => {
        const old = request.result;
        try {
          const get = old.transaction("FILE_DATA", "readonly").objectStore("FILE_DATA").get(OLD_DB + "/prefs.json");
          settled(get).then((entry) => {
            old.close();
            done(entry && entry.contents ? JSON.parse(new TextDecoder().decode(entry.contents)) : null);
          }).catch(() => {
            old.close();
            done(null);
          });
        } catch (error) {
          old.close();
          done(null);
        }
      };
    });
  }
  async function migrate(opened) {
    const file = await oldFolderRecords().catch(() => null);
    if (!file || typeof file !== "object") return;
    const transaction = opened.transaction(STORE, "readwrite");
    const store = transaction.objectStore(STORE);
    for (const kind of ["int", "float"])
      for (const key of Object.keys(file[kind + "s"] || {})) {
        const value = file[kind + "s"][key];
        if (usable({kind, value})) store.put({kind, value}, key);
      }
    await finished(transaction);
  }

  async function readAll() {
    const transaction = (await open()).transaction(STORE, "readonly");
    const store = transaction.objectStore(STORE);
    const keys = await settled(store.getAllKeys());
    const values = await settled(store.getAll());
    return keys.map((key, i) => ({key, entry: values[i]})).filter((e) => typeof e.key === "string" && usable(e.entry));
  }

  // Hands another writer's value to the game's store.
  function arrive(key, entry) {
    if (!Module._leapway_records_arrived || !usable(entry)) return;
    const top = stackSave();
    try {
      const bytes = lengthBytesUTF8(key) + 1;
      const text = stackAlloc(bytes);
      stringToUTF8(key, text, bytes);
      Module._leapway_records_arrived(text, entry.kind === "float" ? 1 : 0, entry.value);
    } finally {
      stackRestore(top);
    }
  }

  // One transaction for the keys waiting: each is settled with what the storage holds. Returns the
  // entries the storage kept instead of this tab's (a greater record from another tab).
  async function writeBatch(batch) {
    const transaction = (await open()).transaction(STORE, "readwrite");
    const store = transaction.objectStore(STORE);
    const kept = [];
    batch.forEach((entry, key) => {
      settled(store.get(key)).then((there) => {
        if (entry.rule === "greater" && usable(there) && there.kind === entry.kind && there.value > entry.value) {
          kept.push({key, entry: there});
        } else {
          store.put({kind: entry.kind, value: entry.value}, key);
        }
      }, () => {});
    });
    await finished(transaction);
    return kept;
  }

  function schedule(delay) {
    if (timer === null && !flushing && waiting.size > 0) timer = setTimeout(flush, delay);
  }
  async function flush() {
    timer = null;
    flushing = true;
    const batch = new Map(waiting);
    waiting.clear();
    try {
      const kept = await writeBatch(batch);
      Module.leapwayKeptWrites += 1;
      if (warned) console.log("Leapway: the records reached this browser's storage again");
      warned = false;
      retryDelay = 0;
      if (channel) channel.postMessage({keys: Array.from(batch.keys())});
      for (const k of kept) arrive(k.key, k.entry);
    } catch (error) {
      batch.forEach((entry, key) => {
        if (!waiting.has(key)) waiting.set(key, entry);  // a newer change stays newer
      });
      // Said once; the retries stay quiet until a write works again.
      if (!warned) console.warn("Leapway: the records could not be written to this browser's storage (" + describe(error) +
                                "); they are kept and will be written again");
      warned = true;
      if (error && error.name === "InvalidStateError") db = null;  // closed under the game: open it again
      retryDelay = Math.min(retryDelay ? retryDelay * 2 : 1000, 30000);
    } finally {
      flushing = false;
      schedule(retryDelay);
    }
  }

  if (channel) {
    channel.onmessage = async (event) => {
      const keys = (event.data && event.data.keys) || [];
      try {
        const transaction = (await open()).transaction(STORE, "readonly");
        const store = transaction.objectStore(STORE);
        const entries = await Promise.all(keys.map((key) => settled(store.get(key))));
        keys.forEach((key, i) => arrive(key, entries[i]));
      } catch (error) {
        // This tab's own next write settles with the storage anyway.
      }
    };
  }

  return {
    readAll,
    // A key the game's store wrote: rule "greater" (a record) or "last" (a setting).
    put(key, kind, value, rule) {
      waiting.set(key, {kind, value, rule});
      schedule(0);
    },
  };
})();

Module.preRun = Module.preRun || [];
Module.preRun.push(function readRecords() {
  FS.mkdir("/data");
  readSavedLevels();
  addRunDependency("leapway-records");
  Module.leapwayRecords.readAll().then((entries) => {
    if (entries.length === 0) return;
    const file = {version: 1, ints: {}, floats: {}};
    for (const e of entries) file[e.entry.kind + "s"][e.key] = e.entry.value;
    FS.writeFile("/data/prefs.json", JSON.stringify(file));
  }).catch((error) => {
    console.warn("Leapway: the records kept in this browser could not be read; starting without them", error);
  }).finally(() => removeRunDependency("leapway-records"));
});

// The files the game keeps beside its records (the practice ghosts, "ghost-Level-2.json") live in the
// IndexedDB database "leapway-files", object store "files", each file's text under its name. They are put
// back in /data before the game starts; each file the game writes there is sent on whole, in one
// transaction, so a tab closed in the middle of a write keeps the file as it was.
Module.leapwayFiles = (function () {
  const DB_NAME = "leapway-files";
  const STORE = "files";
  const waiting = new Map();  // name -> text, not yet in the storage
  let db = null;
  let opening = null;
  let flushing = false;
  let timer = null;
  let retryDelay = 0;
  let warned = false;

  const settled = (request) => new Promise((done, fail) => {
    request.onsuccess = () => done(request.result);
    request.onerror = () => fail(request.error);
  });
  function open() {
    if (db) return Promise.resolve(db);
    if (opening) return opening;
    opening = new Promise((done, fail) => {
      const request = indexedDB.open(DB_NAME, 1);
      request.onupgradeneeded = () => request.result.createObjectStore(STORE);
      request.onsuccess = () => {
        db = request.result;
        db.onclose = () => { db = null; };
        db.onversionchange = () => db.close();
        opening = null;
        done(db);
      };
      request.onerror = () => {
        opening = null;
        fail(request.error);
      };
    });
    return opening;
  }
  // Only names a data folder's file can have: no folders, nothing hidden.
  const fileName = (name) => typeof name === "string" && /^[A-Za-z0-9][A-Za-z0-9 ._-]*$/.test(name);

  async function readAll() {
    const transaction = (await open()).transaction(STORE, "readonly");
    const store = transaction.objectStore(STORE);
    const names = await settled(store.getAllKeys());
    const texts = await settled(store.getAll());
    return names.map((name, i) => ({name, text: texts[i]})).filter((f) => fileName(f.name) && typeof f.text === "string");
  }

  function schedule(delay) {
    if (timer === null && !flushing && waiting.size > 0) timer = setTimeout(flush, delay);
  }
  async function flush() {
    timer = null;
    flushing = true;
    const batch = new Map(waiting);
    waiting.clear();
    try {
      const transaction = (await open()).transaction(STORE, "readwrite");
      const store = transaction.objectStore(STORE);
      batch.forEach((text, name) => store.put(text, name));
      await new Promise((done, fail) => {
        transaction.oncomplete = () => done();
        transaction.onerror = () => fail(transaction.error);
        transaction.onabort = () => fail(transaction.error || new DOMException("the write was abandoned", "AbortError"));
      });
      Module.leapwayKeptFiles += 1;
      warned = false;
      retryDelay = 0;
    } catch (error) {
      batch.forEach((text, name) => {
        if (!waiting.has(name)) waiting.set(name, text);  // a newer file stays newer
      });
      if (!warned) console.warn("Leapway: a file could not be kept in this browser's storage (" +
                                ((error && (error.message || error.name)) || String(error)) + "); it will be written again");
      warned = true;
      if (error && error.name === "InvalidStateError") db = null;
      retryDelay = Math.min(retryDelay ? retryDelay * 2 : 1000, 30000);
    } finally {
      flushing = false;
      schedule(retryDelay);
    }
  }

  return {
    readAll,
    // A file of the data folder the game wrote, by its name and whole text.
    put(name, text) {
      if (!fileName(name)) return;
      waiting.set(name, text);
      schedule(0);
    },
  };
})();
Module.leapwayKeptFiles = 0;
// The text of a file of the data folder, or null (for the page's tests).
Module.leapwayDataFile = function (name) {
  try {
    return FS.readFile("/data/" + name, {encoding: "utf8"});
  } catch (error) {
    return null;
  }
};

// The files are written once they are read, after every preRun has run: the records' makes /data.
Module.preRun.push(function readFiles() {
  addRunDependency("leapway-files");
  Module.leapwayFiles.readAll().then((files) => {
    for (const f of files) FS.writeFile("/data/" + f.name, f.text);
  }).catch((error) => {
    console.warn("Leapway: the files kept in this browser could not be read; starting without them", error);
  }).finally(() => removeRunDependency("leapway-files"));
});

// The levels made in the editor are files in /data/levels, a folder on IndexedDB (emscripten's IDBFS,
// database "/data/levels"): read in before the game starts, and sent back after every save. One sync
// at a time: a save asked for while one is on its way follows it, so the last one always arrives.
function readSavedLevels() {
  FS.mkdir("/data/levels");
  FS.mount(IDBFS, {}, "/data/levels");
  addRunDependency("leapway-levels");
  FS.syncfs(true, function (error) {
    if (error) console.warn("Leapway: the levels kept in this browser could not be read; starting without them", error);
    removeRunDependency("leapway-levels");
  });
}
// Module.leapwayLevelsKept counts the syncs that have reached the storage (the page's tests wait on it).
Module.leapwayLevelsKept = 0;
(function () {
  let syncing = false;
  let again = false;
  Module.leapwayKeepLevels = function keepLevels() {
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) console.warn("Leapway: the levels could not be written to this browser's storage", error);
      else Module.leapwayLevelsKept += 1;
      if (again) {
        again = false;
        keepLevels();
      }
    });
  };
})();

// The state a headless trace writes at the end of a frame, with the records kept in the store; the
// objects named in `watch` (an array) are watched as --watch does.
Module.leapwayState = function (watch) {
  const top = stackSave();
  try {
    const names = JSON.stringify(Array.isArray(watch) ? watch : []);
    const bytes = lengthBytesUTF8(names) + 1;
    const text = stackAlloc(bytes);
    stringToUTF8(names, text, bytes);
    return JSON.parse(UTF8ToString(_leapway_state_json(text)));
  } finally {
    stackRestore(top);
  }
};
// Asks the backend at `base` for its version record, under the game's address rules; the answer goes
// to the console.
Module.leapwayRequestVersion = function (base) {
  const top = stackSave();
  try {
    const bytes = lengthBytesUTF8(base) + 1;
    const text = stackAlloc(bytes);
    stringToUTF8(base, text, bytes);
    _leapway_request_version(text);
  } finally {
    stackRestore(top);
  }
};

// A level of the editor also goes out as a file to download, and comes in from a file the player
// picks, kept until the game takes it at its next frame.
(function () {
  const FOLDER = "/data/levels";
  let chosen = null;

  Module.leapwayOfferFile = function (name, text) {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([text], {type: "application/json"}));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  };
  Module.leapwayAskForFile = function () {
    const input = document.createElement("input");
    input.type = "file";
    input.accept = ".json,application/json";
    input.addEventListener("change", () => {
      const file = input.files && input.files[0];
      if (!file) return;
      const reader = new FileReader();
      reader.onload = () => { chosen = {name: file.name, text: String(reader.result)}; };
      reader.readAsText(file);
    });
    input.click();
  };
  Module.leapwayTakeChosenFile = function () {
    const file = chosen;
    chosen = null;
    return file;
  };
  // The levels kept in this browser, for the page's tests: each file's name and text.
  Module.leapwayLevels = function () {
    let names = [];
    try { names = FS.readdir(FOLDER).filter((n) => n.endsWith(".json")); } catch (e) { return []; }
    return names.map((name) => ({name, text: FS.readFile(`${FOLDER}/${name}`, {encoding: "utf8"})}));
  };
})();
