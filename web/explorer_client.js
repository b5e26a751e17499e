// The page's side of the explorer's thread (web/worker.js): requests sent
// in order, each answered by a promise, the progress of a long one passed
// on, and a way to cancel it. A thread busy with a long replay cannot be
// told to stop, so cancelling ends it and starts a new one, which the
// caller then brings back to the session it had.

// The thread's module: the compiled module's script and worker.js, as the
// page holds them in an element of their own, as a data: address. A blob:
// address would be made by URL.createObjectURL, which waits on the
// browser: just after a link of megabytes opens, that held the page's
// thread for a second.
function workerUrl() {
  const source = document.getElementById("explorer-worker").textContent;
  return `data:text/javascript;charset=utf-8,${encodeURIComponent(source)}`;
}

export class Cancelled extends Error {
  constructor() {
    super("cancelled");
    this.name = "Cancelled";
  }
}

export class ExplorerClient {
  constructor(onProgress) {
    this.onProgress = onProgress;
    this.pending = new Map();
    this.nextId = 1;
    this.url = workerUrl();
    this.worker = null;
  }

  // Starts the thread; resolves with the tour and the page's constants
  // once the module is ready.
  start() {
    this.worker = new Worker(this.url, { type: "module" });
    return new Promise((resolve, reject) => {
      this.worker.onmessage = ({ data }) => {
        if (data.ready) {
          if (data.ready.failure) {
            reject(new Error(data.ready.failure));
          } else {
            resolve(data.ready);
          }
          return;
        }
        this.receive(data);
      };
      this.worker.onerror = (event) => {
        event.preventDefault();
        reject(new Error(event.message || "the explorer's thread failed"));
      };
    });
  }

  receive({ id, progress, reply, failure }) {
    const request = this.pending.get(id);
    if (!request) {
      return;
    }
    if (progress) {
      this.onProgress(progress);
      return;
    }
    this.pending.delete(id);
    if (failure !== undefined) {
      request.reject(new Error(failure));
    } else {
      request.resolve(reply);
    }
  }

  request(type, payload = {}) {
    const id = this.nextId;
    this.nextId += 1;
    return new Promise((resolve, reject) => {
      this.pending.set(id, { resolve, reject });
      this.worker.postMessage({ id, type, ...payload });
    });
  }

  // Ends the thread and whatever it was doing, and starts a new one.
  async cancel() {
    this.worker.terminate();
    for (const request of this.pending.values()) {
      request.reject(new Cancelled());
    }
    this.pending.clear();
    await this.start();
  }
}
