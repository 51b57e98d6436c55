// Runs before the program: the data folder is filled from its stored copy before main() reads the
// progress, and the browser is asked to keep that copy even when storage runs low. Where the copy
// cannot be loaded (no IndexedDB, a private mode, site data blocked, a failing backing store) the run
// keeps nothing, and the page hears of it through Module.onStorageUnavailable: "refused" where the
// browser keeps no data for the site, "failed" where it could not give them this time.
Module.preRun = [].concat(Module.preRun || [], function() {
  FS.mkdir("/data");
  addRunDependency("mirvaldex-data");
  mirvaldexStorage.load("/data").then(function(refusal) {
    if (refusal) {
      console.warn("mirvaldex: cannot load the saved progress: " + refusal.problem);
      if (Module.onStorageUnavailable) {
        Module.onStorageUnavailable(refusal.kind);
      }
    }
    removeRunDependency("mirvaldex-data");
  });
  if (navigator.storage && navigator.storage.persist) {
    navigator.storage.persist().catch(function(error) {
      console.warn("mirvaldex: the browser may clear the saved progress when storage runs low: " + error);
    });
  }
});

// Handing the loop to the animation frame unwinds the C++ stack with a thrown "unwind". When a save
// made the start-up wait for the browser, that happens inside the waiting promise, which reports it
// as unhandled; it is the runtime's own signal, not a fault.
window.addEventListener("unhandledrejection", function(event) {
  if (event.reason === "unwind") {
    event.preventDefault();
  }
});

// The automation hook for browser tests: nodes of the running scene by name path, with their places
// in page coordinates (CSS pixels of the viewport, where touch events land).
Module.mirvaldex = {
  // While a save waits for the browser to store it the program is suspended: the answer comes once it
  // goes on.
  call: function(name, argTypes, args) {
    var self = this;
    if (Asyncify.currData) {
      return new Promise(function(resolve) { setTimeout(resolve, 20); }).then(function() {
        return self.call(name, argTypes, args);
      });
    }
    return Promise.resolve(JSON.parse(ccall(name, "string", argTypes, args)));
  },
  placed: function(node) {
    if (!node) {
      return null;
    }
    var canvas = document.getElementById("canvas").getBoundingClientRect();
    var onPage = function(point) {
      return {x: canvas.left + point.x * canvas.width, y: canvas.top + point.y * canvas.height};
    };
    node.centre = onPage(node.centre);
    node.topLeft = onPage(node.topLeft);
    node.bottomRight = onPage(node.bottomRight);
    return node;
  },
  node: function(path) {
    return this.call("mirvaldex_node", ["string"], [path]).then(this.placed);
  },
  tagged: function(tag) {
    return this.call("mirvaldex_tagged", ["number"], [tag]).then(this.placed);
  },
  showing: function(text) {
    return this.call("mirvaldex_text", ["string"], [text]).then(this.placed);
  },
  image: function(file) {
    return this.call("mirvaldex_image", ["string"], [file]);
  },
  stats: function() {
    return this.call("mirvaldex_stats", [], []);
  },
  speak: function(clips) {
    return this.call("mirvaldex_speak", ["string"], [clips.join("\n")]);
  },
  redrawEveryFrame: function(redraw) {
    return this.call("mirvaldex_redraw_every_frame", ["number"], [redraw ? 1 : 0]);
  },
};
