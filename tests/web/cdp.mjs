// A small client of the browser's DevTools protocol over node's own WebSocket, and the helpers
// the browser test needs around it: start a process and read its first lines, wait with a limit.
import { spawn } from 'node:child_process';

export function sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

// Runs `test` every `everyMs` until it gives something truthy, or fails after `limitMs`.
export async function waitFor(what, test, limitMs = 60000, everyMs = 200) {
  const end = Date.now() + limitMs;
  let last;
  for (;;) {
    try {
      last = await test();
      if (last) return last;
    } catch (error) {
      last = error;
    }
    if (Date.now() > end) {
      throw new Error(`timed out after ${limitMs / 1000} s waiting for ${what}` +
                      (last instanceof Error ? ` (${last.message})` : ''));
    }
    await sleep(everyMs);
  }
}

// Starts a program and resolves with the first match of `pattern` in its output.
export function startAndMatch(command, args, pattern, limitMs, options = {}) {
  const child = spawn(command, args, { stdio: ['ignore', 'pipe', 'pipe'], ...options });
  const found = new Promise((resolve, reject) => {
    let seen = '';
    const timer = setTimeout(() => reject(new Error(
        `${command} did not start within ${limitMs / 1000} s; it said:\n${seen.slice(-2000)}`)),
        limitMs);
    const look = (chunk) => {
      seen += chunk.toString();
      const match = seen.match(pattern);
      if (match) {
        clearTimeout(timer);
        resolve(match);
      }
    };
    child.stdout.on('data', look);
    child.stderr.on('data', look);
    child.on('exit', (code) => {
      clearTimeout(timer);
      reject(new Error(`${command} ended (code ${code}) before it was ready:\n${seen.slice(-2000)}`));
    });
  });
  return { child, found };
}

// One DevTools connection (to a page target): send commands, hear events.
export class Cdp {
  static async connect(url) {
    const socket = new WebSocket(url);
    await new Promise((resolve, reject) => {
      socket.onopen = resolve;
      socket.onerror = () => reject(new Error(`cannot connect to ${url}`));
    });
    return new Cdp(socket);
  }

  constructor(socket) {
    this.socket = socket;
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    socket.onmessage = (message) => {
      const data = JSON.parse(message.data);
      if (data.id !== undefined) {
        const waiting = this.pending.get(data.id);
        if (!waiting) return;
        this.pending.delete(data.id);
        if (data.error) waiting.reject(new Error(`${waiting.method}: ${data.error.message}`));
        else waiting.resolve(data.result);
      } else {
        for (const listener of this.listeners) listener(data.method, data.params);
      }
    };
    socket.onclose = () => {
      for (const waiting of this.pending.values()) waiting.reject(new Error('DevTools closed'));
      this.pending.clear();
    };
  }

  send(method, params = {}, limitMs = 30000) {
    const id = this.nextId++;
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => {
        this.pending.delete(id);
        reject(new Error(`${method}: no answer within ${limitMs / 1000} s`));
      }, limitMs);
      this.pending.set(id, {
        method,
        resolve: (value) => { clearTimeout(timer); resolve(value); },
        reject: (error) => { clearTimeout(timer); reject(error); },
      });
      this.socket.send(JSON.stringify({ id, method, params }));
    });
  }

  on(listener) {
    this.listeners.push(listener);
  }

  // The value of a JavaScript expression in the page (awaited when it is a promise).
  async evaluate(expression) {
    const result = await this.send('Runtime.evaluate',
                                   { expression, returnByValue: true, awaitPromise: true });
    if (result.exceptionDetails) {
      const detail = result.exceptionDetails.exception?.description || result.exceptionDetails.text;
      throw new Error(`in the page: ${detail}`);
    }
    return result.result.value;
  }

  close() {
    this.socket.close();
  }
}
