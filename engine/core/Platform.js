// The page's side of engine/core/Platform.cpp in the browser build (linked with --pre-js).

// The data folder lives in IndexedDB: it is loaded before the program starts, and copied back
// after each change (one copy at a time; a change during a copy is copied right after it).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/persistent');
  FS.mount(IDBFS, {}, '/persistent');
  addRunDependency('tessel-persistent');
  FS.syncfs(true, function (error) {
    if (error) console.warn('tessel-isles: the saved game could not be loaded: ' + error);
    removeRunDependency('tessel-persistent');
  });
});

Module.tesselSyncing = false;
Module.tesselSyncAgain = false;
Module.tesselPersist = function () {
  if (Module.tesselSyncing) {
    Module.tesselSyncAgain = true;
    return;
  }
  Module.tesselSyncing = true;
  FS.syncfs(false, function (error) {
    Module.tesselSyncing = false;
    if (error) console.warn('tessel-isles: the saved game could not be kept: ' + error);
    if (Module.tesselSyncAgain) {
      Module.tesselSyncAgain = false;
      Module.tesselPersist();
    }
  });
};
// True once every change so far is in IndexedDB.
Module.tesselPersisted = function () {
  return !Module.tesselSyncing && !Module.tesselSyncAgain;
};

// Sound may start only once the player has touched, clicked or typed in the page.
Module.tesselInteracted = false;
['touchend', 'mouseup', 'keydown', 'pointerup'].forEach(function (type) {
  window.addEventListener(type, function () { Module.tesselInteracted = true; },
                          {capture: true, passive: true});
});

// A text the program exposes (engine::platform::ExposeText), e.g. Module.tesselQuery('state').
Module.tesselQuery = function (name) {
  return Module.ccall('tessel_query', 'string', ['string'], [name]);
};

// Out of sight (the tab left, the screen off, another app in front) the game pauses as a phone
// app does: it saves, notes the time and stops its frames; shown again, it goes on.
Module.tesselHidden = false;
Module.tesselPauses = 0;
Module.tesselPageHidden = function (hidden) {
  if (hidden === Module.tesselHidden) return;
  Module.tesselHidden = hidden;
  if (hidden) Module.tesselPauses += 1;
  if (Module.calledRun) Module.ccall('tessel_page_hidden', null, ['number'], [hidden ? 1 : 0]);
};
(function () {
  var seen = function () { Module.tesselPageHidden(document.visibilityState === 'hidden'); };
  document.addEventListener('visibilitychange', seen);
  document.addEventListener('freeze', function () { Module.tesselPageHidden(true); });
  document.addEventListener('resume', seen);
  window.addEventListener('pagehide', function () { Module.tesselPageHidden(true); });
  window.addEventListener('pageshow', seen);
})();

// SDL reports a touch the system cancelled (a call, a system gesture) as lifted; the engine asks
// here which lifts were cancels (engine::platform::TouchWasCancelled), so that what the finger
// carried goes back instead of being let go there. Heard before SDL's own handler (capture).
Module.tesselCancelledTouches = new Set();
window.addEventListener('touchcancel', function (event) {
  for (var i = 0; i < event.changedTouches.length; i += 1) {
    Module.tesselCancelledTouches.add(event.changedTouches[i].identifier);
  }
}, {capture: true, passive: true});
