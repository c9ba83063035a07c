// Runs inside the game's module before main(): the records folder lives on the browser's IndexedDB.
// It is read in before the game starts, and the game sends it back after every write of its store.
Module.preRun = Module.preRun || [];
Module.preRun.push(function mountRecords() {
  FS.mkdir("/data");
  FS.mount(IDBFS, {}, "/data");
  addRunDependency("leapway-records");
  FS.syncfs(true, function (error) {
    if (error) console.warn("Leapway: the records kept in this browser could not be read; starting without them", error);
    removeRunDependency("leapway-records");
  });
});

// One sync at a time: a write asked for while one is on its way follows it, so the last write always
// reaches the storage and no two syncs overlap.
(function () {
  let syncing = false;
  let again = false;
  Module.leapwayKeptWrites = 0;
  Module.leapwayKeepData = function keepData() {
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) console.warn("Leapway: the records could not be written to this browser's storage", error);
      else Module.leapwayKeptWrites += 1;
      if (again) {
        again = false;
        keepData();
      }
    });
  };
})();

// The state a headless trace writes at the end of a frame, with the records kept in the store.
Module.leapwayState = function () {
  return JSON.parse(UTF8ToString(_leapway_state_json()));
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

// The level editor's files, out of the page's storage and into it: a level downloaded as a file, and a
// file the player picks, kept until the game takes it (at its next frame).
(function () {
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
    const folder = "/data/levels";
    let names = [];
    try { names = FS.readdir(folder).filter((n) => n.endsWith(".json")); } catch (e) { return []; }
    return names.map((name) => ({name, text: FS.readFile(folder + "/" + name, {encoding: "utf8"})}));
  };
})();
