// An X server of our own for the engines that need one: Xvfb picks a free display and says
// which on a pipe, so parallel runs never collide. The screen is large enough for a tablet
// in landscape at three device pixels per CSS pixel.
'use strict';
const { spawn } = require('child_process');

function startXvfb({ width = 3600, height = 3600 } = {}) {
  return new Promise((resolve, reject) => {
    const child = spawn(process.env.VG_XVFB || 'Xvfb', ['-displayfd', '3', '-screen', '0', width + 'x' + height + 'x24',
      '-nolisten', 'tcp', '-noreset'], { stdio: ['ignore', 'ignore', 'pipe', 'pipe'] });
    let said = '';
    let log = '';
    child.stderr.on('data', (d) => (log += d).length > 8000 && (log = log.slice(-4000)));
    child.once('error', reject);
    child.once('exit', (code) => reject(new Error('Xvfb ended (' + code + '): ' + log.slice(-1000))));
    child.stdio[3].on('data', (d) => {
      said += d;
      if (!said.includes('\n')) return;
      child.removeAllListeners('exit');
      resolve({
        display: ':' + said.trim(),
        close: () => new Promise((done) => {
          if (child.exitCode !== null) return done();
          child.once('exit', () => done());
          child.kill('SIGTERM');
        }),
      });
    });
  });
}

module.exports = { startXvfb };
