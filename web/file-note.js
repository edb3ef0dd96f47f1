// SPDX-License-Identifier: GPL-3.0-or-later
// Opened from a file, a browser refuses the page's modules: say so and name
// the file that works there (make web writes labyrinth.html beside the site).
// A classic script, which the browser does run from a file.
if (location.protocol === 'file:') {
  const german = /^de\b/i.test(navigator.language);
  document.getElementById('note').textContent = german
    ? 'Aus einer Datei geöffnet kann diese Seite nicht starten: labyrinth.html geht ohne Server.'
    : 'Opened from a file this page cannot start: labyrinth.html works without a server.';
}
