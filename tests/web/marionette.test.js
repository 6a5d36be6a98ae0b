// Our Marionette client against a loopback stand-in for Firefox that frames its replies the
// hard ways: split anywhere, several in one write, lengths counted in bytes of UTF-8 text,
// an error reply, an absurd length and a connection that drops with calls outstanding.
'use strict';
const assert = require('assert');
const net = require('net');
const { describe, it } = require('node:test');
const { Marionette } = require('./engines/marionette');

const frame = (value) => {
  const body = Buffer.from(JSON.stringify(value), 'utf8');
  return Buffer.concat([Buffer.from(body.length + ':'), body]);
};

/// A server that greets, then hands each command to `answer(command, socket)`.
async function standIn(answer) {
  const server = net.createServer((socket) => {
    socket.write(frame({ applicationType: 'gecko', marionetteProtocol: 3 }));
    let buffer = Buffer.alloc(0);
    socket.on('data', (chunk) => {
      buffer = Buffer.concat([buffer, chunk]);
      for (;;) {
        const colon = buffer.indexOf(0x3a);
        if (colon < 0) return;
        const length = Number(buffer.toString('latin1', 0, colon));
        if (buffer.length < colon + 1 + length) return;
        const command = JSON.parse(buffer.toString('utf8', colon + 1, colon + 1 + length));
        buffer = buffer.subarray(colon + 1 + length);
        answer(command, socket);
      }
    });
  });
  await new Promise((r) => server.listen(0, '127.0.0.1', r));
  return { port: server.address().port, close: () => new Promise((r) => server.close(r)) };
}

describe('the Marionette client', () => {
  it('reads replies split byte by byte, several in one write, with text beyond ASCII', async () => {
    const held = [];
    const server = await standIn(([, id, name, params], socket) => {
      held.push(frame([1, id, null, { value: params.text + ' \u00e4\u4e2d\u{1F600}' }]));
      if (held.length < 3) return;
      // The first reply a byte at a time, the other two in one write.
      const first = held.shift();
      for (let i = 0; i < first.length; i++) socket.write(first.subarray(i, i + 1));
      socket.write(Buffer.concat(held));
    });
    const client = await Marionette.connect(server.port);
    try {
      const replies = await Promise.all(['a', 'b', 'c'].map((text) => client.send('Echo', { text })));
      assert.deepStrictEqual(replies.map((r) => r.value), ['a \u00e4\u4e2d\u{1F600}', 'b \u00e4\u4e2d\u{1F600}', 'c \u00e4\u4e2d\u{1F600}']);
    } finally {
      client.close();
      await server.close();
    }
  });

  it('turns an error reply into a rejection that names the command', async () => {
    const server = await standIn(([, id], socket) =>
      socket.write(frame([1, id, { error: 'no such window', message: 'gone' }, null])));
    const client = await Marionette.connect(server.port);
    try {
      await assert.rejects(client.send('WebDriver:GetTitle'), /WebDriver:GetTitle: no such window gone/);
    } finally {
      client.close();
      await server.close();
    }
  });

  it('drops a stream with an absurd length and fails the calls waiting on it', async () => {
    const server = await standIn((command, socket) => socket.write('99999999999:{'));
    const client = await Marionette.connect(server.port);
    try {
      await assert.rejects(client.send('WebDriver:GetTitle'), /marionette/);
    } finally {
      client.close();
      await server.close();
    }
  });

  it('fails the waiting calls when the browser goes away', async () => {
    const server = await standIn((command, socket) => socket.destroy());
    const client = await Marionette.connect(server.port);
    try {
      await assert.rejects(client.send('WebDriver:GetTitle'), /marionette: connection closed/);
    } finally {
      client.close();
      await server.close();
    }
  });
});
