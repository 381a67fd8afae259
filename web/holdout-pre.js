// Runs inside holdout.js before the game starts: the saves' folder is mounted on the browser's
// IndexedDB and read back from it, and only then does the game's main begin.
Module.preRun = Module.preRun || [];
Module.preRun.push(() => {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('holdout-saves');
  FS.syncfs(true, (error) => {
    if (error) console.error('holdout: the saves could not be read from IndexedDB', error);
    removeRunDependency('holdout-saves');
  });
});

// The state of the sound's audio context: 'suspended' until the first touch, then 'running'.
Module.holdoutAudioState = () =>
  typeof AL !== 'undefined' && AL.currentCtx ? AL.currentCtx.audioCtx.state : 'none';

// The game's state, as the headless runs' snapshots give it (for the page's tests).
Module.holdoutSnapshot = () => JSON.parse(UTF8ToString(Module._holdout_snapshot()));
