// Runs before the program: the resources come in two packages (index, then the files back to back, as
// app/web/PackResources.py writes them), unpacked into /resources. The first holds what the first frame
// needs, and main() waits for it; the page fetches it (Module.firstResources, a promise of its bytes) so
// that it can show how much has come. The later package follows once the game is on screen
// (Module.mirvaldexResources.fetchLater()); until it is unpacked the platform holds the player's touches
// and keys, so that no scene is built without its images, and sounds wait for their files.
function unpackResources(buffer) {
  var indexLength = new DataView(buffer).getUint32(0, true);
  var index = JSON.parse(new TextDecoder().decode(new Uint8Array(buffer, 4, indexLength)));
  var at = 4 + indexLength;
  index.files.forEach(function(file) {
    var path = "/resources/" + file.path;
    FS.mkdirTree(path.substring(0, path.lastIndexOf("/")));
    FS.writeFile(path, new Uint8Array(buffer, at, file.size));
    at += file.size;
  });
}

function fetchPackage(name) {
  return fetch(name).then(function(response) {
    if (!response.ok) {
      throw new Error(name + ": " + response.status + " " + response.statusText);
    }
    return response.arrayBuffer();
  });
}

Module.mirvaldexResources = {
  // The later package: null until asked for; then pending until unpacked or given up on.
  later: null,
  pending: true,
  waiting: [],
  // `then` runs once the later package's files are in place, at once when they are.
  whenComplete: function(then) {
    if (this.pending) {
      this.waiting.push(then);
    } else {
      then();
    }
  },
  complete: function() {
    this.pending = false;
    var waiting = this.waiting;
    this.waiting = [];
    waiting.forEach(function(then) { then(); });
  },
  // A download that fails lets the game go on without what it lacks (a scene shows a stand-in for a
  // missing image, a missing sound is silent) rather than hold the player's touches for ever, and is
  // tried again a while later: what arrives then serves the scenes built after it.
  fetchLater: function() {
    var self = this;
    if (self.later) {
      return self.later;
    }
    var attempt = function() {
      return fetchPackage("mirvaldex-later.data").then(function(buffer) {
        unpackResources(buffer);
        self.complete();
      }).catch(function(error) {
        console.warn("mirvaldex: the later resources did not arrive (tried again soon): " + error);
        self.complete();
        return new Promise(function(resolve) { setTimeout(resolve, 5000); }).then(attempt);
      });
    };
    self.later = attempt();
    return self.later;
  },
};

Module.preRun = [].concat(Module.preRun || [], function() {
  addRunDependency("mirvaldex-resources");
  Promise.resolve(Module.firstResources || fetchPackage("mirvaldex.data")).then(function(buffer) {
    unpackResources(buffer);
    removeRunDependency("mirvaldex-resources");
  }).catch(function(error) {
    console.warn("mirvaldex: the resources did not arrive: " + error);
    if (Module.onCannotStart) {
      Module.onCannotStart();
    }
  });
});
