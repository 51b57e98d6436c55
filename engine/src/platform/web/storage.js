// The data folder's stored copy in IndexedDB, kept by the page's own requests. The folder lives in the
// in-memory file system: it is filled from the stored copy before the program starts, and each change
// the program makes to last is written in one transaction, so the stored copy is always a whole earlier
// state or the new one. The file system's own sync is not used: it never hears of an aborted
// transaction (a full disk), so it waits for an answer for ever. Here every refusal of the browser, and
// every request it leaves unanswered past a time limit, comes back as a refusal.
// The records keep the layout of that file system's store (database "/data", store "FILE_DATA", one
// record {timestamp, mode, contents} per path), so progress stored by earlier builds loads.
var mirvaldexStorage = (function() {
  var kDatabase = "/data";
  var kVersion = 21;
  var kStore = "FILE_DATA";
  // Before the first frame the loading sign turns; after it, a save holds the game still while it waits.
  var kLoadLimit = 5000;
  var kSaveLimit = 1000;

  var folder = null;
  var connection = null;  // null until opened, and again once the browser closes it
  var stored = {};        // path: {mode, contents}, the folder as the stored copy holds it
  var storage = {
    loaded: false,        // false: this run leaves the stored copy alone
    loadProblem: null,
  };

  function describe(error) {
    return error && error.name ? error.name + (error.message ? ": " + error.message : "") : String(error);
  }

  // `begin(done, fail)` sends the requests and returns what gives them up; the promise settles with the
  // first of done, fail and the time limit, which gives up.
  function within(limit, what, begin) {
    return new Promise(function(resolve, reject) {
      var settled = false;
      var giveUp = null;
      var timer = setTimeout(function() {
        fail(new DOMException(what + " took longer than " + limit + " ms", "TimeoutError"));
        if (giveUp) {
          giveUp();
        }
      }, limit);
      function settle(action, value) {
        if (!settled) {
          settled = true;
          clearTimeout(timer);
          action(value);
        }
      }
      function done(value) { settle(resolve, value); }
      function fail(error) { settle(reject, error); }
      try {
        giveUp = begin(done, fail);
      } catch (error) {
        fail(error);
      }
    });
  }

  function abortQuietly(transaction) {
    try {
      transaction.abort();
    } catch (finished) {
      // it ended first
    }
  }

  function endedWith(transaction) {
    return transaction.error || new DOMException("the browser aborted the transaction", "AbortError");
  }

  // A connection the browser closes (site data cleared) or that another page asks to give up (the
  // database deleted or upgraded) is let go at once; the next save opens the database again.
  function watch(opened) {
    var letGo = function() {
      if (connection === opened) {
        connection = null;
      }
    };
    opened.onclose = letGo;
    opened.onversionchange = function() {
      opened.close();
      letGo();
    };
  }

  // {opened, fresh}: fresh when the database had to be made.
  function open(limit) {
    return within(limit, "opening the stored progress", function(done, fail) {
      var late = false;
      var fresh = false;
      var request = indexedDB.open(kDatabase, kVersion);
      request.onupgradeneeded = function(event) {
        fresh = event.oldVersion === 0;
        var database = request.result;
        var store = database.objectStoreNames.contains(kStore) ? request.transaction.objectStore(kStore)
                                                              : database.createObjectStore(kStore);
        if (!store.indexNames.contains("timestamp")) {
          store.createIndex("timestamp", "timestamp", {unique: false});
        }
      };
      request.onsuccess = function() {
        if (late) {
          request.result.close();
          return;
        }
        watch(request.result);
        done({opened: request.result, fresh: fresh});
      };
      request.onerror = function(event) {
        event.preventDefault();
        fail(request.error);
      };
      return function() { late = true; };
    });
  }

  // Every record, in key order: [{key, value}].
  function readAll(opened, limit) {
    return within(limit, "reading the stored progress", function(done, fail) {
      var records = [];
      var transaction = opened.transaction([kStore], "readonly");
      var cursor = transaction.objectStore(kStore).openCursor();
      cursor.onsuccess = function() {
        if (cursor.result) {
          records.push({key: cursor.result.key, value: cursor.result.value});
          cursor.result.continue();
        }
      };
      transaction.oncomplete = function() { done(records); };
      transaction.onabort = function() { fail(endedWith(transaction)); };
      return function() { abortQuietly(transaction); };
    });
  }

  // Stores `now` (the folder as it is) in one transaction: `puts` written, `deletes` removed. A failed
  // request aborts the whole transaction, so nothing of it lands.
  function write(opened, now, puts, deletes, limit) {
    return within(limit, "storing the progress", function(done, fail) {
      var transaction = opened.transaction([kStore], "readwrite", {durability: "strict"});
      var store = transaction.objectStore(kStore);
      var timestamp = new Date();
      try {
        puts.forEach(function(path) {
          var record = {timestamp: timestamp, mode: now[path].mode};
          if (now[path].contents) {
            record.contents = now[path].contents;
          }
          store.put(record, path);
        });
        deletes.forEach(function(path) { store.delete(path); });
      } catch (error) {
        abortQuietly(transaction);
        throw error;
      }
      // Also when it comes after the time limit: the stored copy then holds it all the same.
      transaction.oncomplete = function() {
        stored = now;
        done();
      };
      transaction.onabort = function() { fail(endedWith(transaction)); };
      return function() { abortQuietly(transaction); };
    });
  }

  // [SECTION] The folder in memory

  function isLink(path) {
    return FS.isLink(FS.lstat(path).mode);
  }

  // The folder's files and folders below it: path: {mode, contents}, contents a copy, for files only.
  function snapshot() {
    var now = {};
    var waiting = [folder];
    while (waiting.length) {
      var parent = waiting.pop();
      FS.readdir(parent).forEach(function(name) {
        var path = parent + "/" + name;
        if (name === "." || name === ".." || isLink(path)) {
          return;
        }
        var mode = FS.stat(path).mode;
        if (FS.isDir(mode)) {
          now[path] = {mode: mode};
          waiting.push(path);
        } else if (FS.isFile(mode)) {
          now[path] = {mode: mode, contents: FS.readFile(path)};
        }
      });
    }
    return now;
  }

  function sameBytes(a, b) {
    if (!a || !b) {
      return a === b;
    }
    if (a.length !== b.length) {
      return false;
    }
    for (var i = 0; i < a.length; i++) {
      if (a[i] !== b[i]) {
        return false;
      }
    }
    return true;
  }

  function puttable(now) {
    return Object.keys(now).sort().filter(function(path) {
      var before = stored[path];
      return !before || before.mode !== now[path].mode || !sameBytes(before.contents, now[path].contents);
    });
  }

  // Children before their folders.
  function deletable(now) {
    return Object.keys(stored).filter(function(path) { return !(path in now); }).sort().reverse();
  }

  // [SECTION] Records

  // A key of the folder, without empty, "." or ".." steps: anything else is no file of ours.
  function isPathInFolder(key) {
    if (typeof key !== "string" || key.indexOf(folder + "/") !== 0) {
      return false;
    }
    return key.slice(folder.length + 1).split("/").every(function(step) {
      return step !== "" && step !== "." && step !== "..";
    });
  }

  function isRestorable(value) {
    return !!value && typeof value.mode === "number" &&
           (FS.isDir(value.mode) || (FS.isFile(value.mode) && ArrayBuffer.isView(value.contents)));
  }

  function bytesOf(view) {
    return new Uint8Array(view.buffer, view.byteOffset, view.byteLength).slice();
  }

  // What a record that cannot be restored still holds: its contents, else all of it as text.
  function keptBytes(value) {
    if (value && ArrayBuffer.isView(value.contents)) {
      return bytesOf(value.contents);
    }
    var text;
    try {
      text = JSON.stringify(value);
    } catch (unwritable) {
      // a cycle, or a value JSON cannot hold
    }
    return new TextEncoder().encode(text === undefined ? String(value) : text);
  }

  function restore(path, value) {
    if (FS.isDir(value.mode)) {
      FS.mkdirTree(path, value.mode);
      return;
    }
    FS.mkdirTree(path.slice(0, path.lastIndexOf("/")));
    FS.writeFile(path, bytesOf(value.contents));
    FS.chmod(path, value.mode);
  }

  // As a damaged file is kept: the first free name of "<path>.bad", "<path>.bad2", ...
  function asideName(path, taken) {
    for (var attempt = 1;; attempt++) {
      var aside = path + ".bad" + (attempt === 1 ? "" : attempt);
      if (!taken[aside] && !FS.analyzePath(aside).exists) {
        return aside;
      }
    }
  }

  // Fills the folder from the records. One that cannot be restored becomes a file of what it holds,
  // under the name of a file kept aside: {broken: their keys, aside: the files made for them}.
  function restoreAll(records) {
    var taken = {};
    records.forEach(function(record) { taken[record.key] = true; });
    var broken = [];
    var aside = [];
    records.forEach(function(record) {
      if (!isPathInFolder(record.key)) {
        console.warn("mirvaldex: left alone a stored record that is no file of " + folder + ": " + record.key);
        return;
      }
      try {
        if (isRestorable(record.value)) {
          restore(record.key, record.value);
          return;
        }
      } catch (error) {
        console.warn("mirvaldex: cannot restore " + record.key + ": " + describe(error));
      }
      var keptAs = asideName(record.key, taken);
      taken[keptAs] = true;
      FS.writeFile(keptAs, keptBytes(record.value));
      console.warn("mirvaldex: the stored " + record.key + " cannot be restored; kept it as " + keptAs);
      broken.push(record.key);
      aside.push(keptAs);
    });
    return {broken: broken, aside: aside};
  }

  // [SECTION] Loading and storing

  // The browser keeps no data for the site (a private mode, site data blocked) when it refuses to open
  // the database at all; any other failure is this start's alone, and what is stored waits for the next.
  function refusalOf(error) {
    var refused = error && (error.name === "SecurityError" || error.name === "InvalidStateError");
    return {kind: refused ? "refused" : "failed", problem: describe(error)};
  }

  function timeLeft(deadline) {
    return Math.max(0, deadline - Date.now());
  }

  // Null once `path` holds the stored copy, else {kind, problem}: then the run keeps nothing and never
  // writes to the stored copy, which stays for the next start.
  storage.load = async function(path) {
    folder = path;
    var opened = null;
    try {
      if (typeof indexedDB === "undefined") {
        throw new DOMException("this browser has no IndexedDB", "InvalidStateError");
      }
      var deadline = Date.now() + kLoadLimit;
      opened = (await open(timeLeft(deadline))).opened;
      var records = await readAll(opened, timeLeft(deadline));
      var restored = restoreAll(records);
      var now = snapshot();
      stored = {};
      Object.keys(now).forEach(function(file) {
        if (restored.aside.indexOf(file) < 0) {
          stored[file] = now[file];
        }
      });
      // Moved in the stored copy too, before any save could write over them.
      if (restored.broken.length) {
        await write(opened, now, restored.aside, restored.broken, timeLeft(deadline));
      }
      connection = opened;
      storage.loaded = true;
      return null;
    } catch (error) {
      if (opened) {
        opened.close();
      }
      var refusal = refusalOf(error);
      storage.loadProblem = refusal.problem;
      return refusal;
    }
  };

  // A connection the browser has closed, or is closing: the database is opened again and read, so that
  // one deleted in the meantime receives the whole folder.
  async function reopen(deadline) {
    connection = null;
    var reopened = await open(timeLeft(deadline));
    var records;
    try {
      records = await readAll(reopened.opened, timeLeft(deadline));
    } catch (error) {
      reopened.opened.close();
      throw error;
    }
    stored = {};
    records.forEach(function(record) {
      if (isPathInFolder(record.key) && isRestorable(record.value)) {
        stored[record.key] = {mode: record.value.mode, contents: record.value.contents};
      }
    });
    if (reopened.fresh) {
      console.warn("mirvaldex: the stored progress was gone (the site's data cleared?): storing it afresh");
    }
    connection = reopened.opened;
    return connection;
  }

  async function storeNow(deadline) {
    var now = snapshot();
    if (!puttable(now).length && !deletable(now).length) {
      return;
    }
    var opened = connection || await reopen(deadline);
    try {
      await write(opened, now, puttable(now), deletable(now), timeLeft(deadline));
    } catch (error) {
      if (!error || error.name !== "InvalidStateError") {
        throw error;
      }
      opened = await reopen(deadline);
      await write(opened, now, puttable(now), deletable(now), timeLeft(deadline));
    }
  }

  // Null once the folder is stored as it is now, else why not: the stored copy is then as it was.
  storage.store = async function() {
    if (!storage.loaded) {
      return "the stored progress was not loaded in this run: " + storage.loadProblem;
    }
    try {
      await storeNow(Date.now() + kSaveLimit);
      return null;
    } catch (error) {
      // The next save starts from a new connection and what the database then holds, whatever state
      // this one was left in.
      if (connection) {
        connection.close();
        connection = null;
      }
      return describe(error);
    }
  };

  return storage;
})();
