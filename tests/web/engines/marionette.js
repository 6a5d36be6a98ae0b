// A small client for Firefox's Marionette port: each message is its byte length in decimal,
// a colon and a JSON array; commands are [0, id, name, params], replies [1, id, error, result].
'use strict';
const net = require('net');

// A reply far beyond any page's result (the replays' screenshots come to a few megabytes)
// means a broken stream, not a message to buffer.
const kMaxMessage = 256 << 20;

class Marionette {
  constructor(socket) {
    this.socket = socket;
    this.nextId = 1;
    this.waiting = new Map();
    this.buffer = Buffer.alloc(0);
    this.greeting = new Promise((resolve) => (this.onGreeting = resolve));
    socket.on('data', (chunk) => this.take(chunk));
    const failAll = (why) => {
      for (const { reject } of this.waiting.values()) reject(new Error('marionette: ' + why));
      this.waiting.clear();
    };
    socket.on('error', (e) => failAll(e.message));
    socket.on('close', () => failAll('connection closed'));
  }

  static connect(port, host = '127.0.0.1') {
    return new Promise((resolve, reject) => {
      const socket = net.connect(port, host);
      socket.once('error', reject);
      socket.once('connect', async () => {
        socket.removeListener('error', reject);
        const client = new Marionette(socket);
        await client.greeting;
        resolve(client);
      });
    });
  }

  take(chunk) {
    this.buffer = Buffer.concat([this.buffer, chunk]);
    for (;;) {
      const colon = this.buffer.indexOf(0x3a);
      if (colon < 0) {
        if (this.buffer.length > 16) this.socket.destroy(new Error('no length prefix'));
        return;
      }
      const length = Number(this.buffer.toString('latin1', 0, colon));
      if (!Number.isSafeInteger(length) || length < 0 || length > kMaxMessage) {
        this.socket.destroy(new Error('bad message length'));
        return;
      }
      if (this.buffer.length < colon + 1 + length) return;
      const text = this.buffer.toString('utf8', colon + 1, colon + 1 + length);
      this.buffer = this.buffer.subarray(colon + 1 + length);
      this.handle(JSON.parse(text));
    }
  }

  handle(message) {
    if (!Array.isArray(message)) {
      this.onGreeting(message);  // the first message: the protocol level and application
      return;
    }
    const [, id, error, result] = message;
    const call = this.waiting.get(id);
    if (!call) return;
    this.waiting.delete(id);
    if (error) call.reject(new Error(call.name + ': ' + (error.error || '') + ' ' + (error.message || '')));
    else call.resolve(result);
  }

  send(name, params = {}) {
    const id = this.nextId++;
    const body = Buffer.from(JSON.stringify([0, id, name, params]), 'utf8');
    return new Promise((resolve, reject) => {
      this.waiting.set(id, { resolve, reject, name });
      this.socket.write(body.length + ':');
      this.socket.write(body);
    });
  }

  close() {
    this.socket.destroy();
  }
}

module.exports = { Marionette };
