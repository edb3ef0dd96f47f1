// SPDX-License-Identifier: GPL-3.0-or-later
// The page's texts, one table per language. The German table takes the
// window's panel texts from the module (render/UWindowTexts.h), so they are
// the window's to the byte; what only the page says is written here. Keys of
// the window's texts are its controls' names, which are the page's ids.

const seconds = (ms) => {
  const all = Math.round(ms / 1000);
  return all < 60 ? `${all} s` : `${Math.floor(all / 60)} min ${String(all % 60).padStart(2, '0')} s`;
};

const de = {
  description:
    'Labyrinthe aus einem Startwert bauen, lösen und mit Maus, Tastatur oder Finger durchlaufen, auch offline.',
  settings: 'Einstellungen',
  board: 'Labyrinth',
  otherLanguage: 'English',
  keysHelp: 'Taste S setzt den Start, Z das Ziel auf den Läufer.',
  touchHelp:
    'Tippen setzt den Startpunkt, langes Drücken den Zielpunkt. Mit dem Finger die Gänge entlang ziehen führt den Läufer; Wischen läuft bis zur nächsten Abzweigung.',
  savePng: 'PNG speichern',
  saveSvg: 'SVG speichern',
  print: 'Drucken',
  colsUp: 'Spalten: eine mehr',
  colsDown: 'Spalten: eine weniger',
  rowsUp: 'Zeilen: eine mehr',
  rowsDown: 'Zeilen: eine weniger',
  rings: 'Ringe',
  ringsUp: 'Ringe: einer mehr',
  ringsDown: 'Ringe: einer weniger',
  tileUp: 'Zellengröße: größer',
  tileDown: 'Zellengröße: kleiner',
  arrows: 'Pfeile zeigen',
  pad: 'Richtungen',
  east: 'Rechts',
  north: 'Hoch',
  west: 'Links',
  south: 'Runter',
  loading: 'Labyrinth wird geladen',
  boardLabel: ({ rows, cols, seed, solved, atGoal }) =>
    `Labyrinth mit ${rows} Zeilen und ${cols} Spalten, Startwert ${seed}, ` +
    `${solved ? 'gelöst, der Weg ist eingezeichnet' : 'nicht gelöst'}${atGoal ? ', Ziel erreicht' : ''}`,
  badAddress: (list) => `Ungültig in der Adresse: ${list}. Dafür gelten die Voreinstellungen.`,
  fitted: (asked, tile) => `Zellengröße ${asked} passt nicht auf den Bildschirm: gezeichnet mit ${tile}.`,
  panned: (tile) =>
    `Das Labyrinth passt selbst mit Zellengröße ${tile} nicht ganz auf den Bildschirm: verschieben oder zoomen zeigt den Rest.`,
  goal: (steps, ms) => `Ziel erreicht: ${steps} ${steps === 1 ? 'Schritt' : 'Schritte'} in ${seconds(ms)}.`,
  failed: (message) => `Labyrinth konnte nicht starten: ${message}`,
  fromFile: 'Aus einer Datei geöffnet kann diese Seite nicht starten: labyrinth.html geht ohne Server.',
  stylesOpen: 'Stile',
  styles: 'Stil',
  styleShape: 'Form',
  styleAlgorithm: 'Algorithmus',
  styleMix: 'Neueste Zelle (%)',
  styleBraid: 'Schleifen (%)',
  styleDifficulty: 'Schwierigkeit',
  styleDistances: 'Entfernung vom Start zeigen',
  styleLevels: 'Etagen',
  styleReplay: 'Aufbau zeigen',
  replayPause: 'Anhalten',
  styleReplayStep: 'Einzelschritt',
  styleReplaySpeed: 'Tempo',
  replayGrowth: (step, steps) => `Aufbau: Schritt ${step} von ${steps}`,
  replaySearch: (step, steps) => `Wegsuche: Schritt ${step} von ${steps}`,
  styleWeave: 'Brücken (%)',
  styleStairUp: 'Treppe hinauf',
  styleStairDown: 'Treppe hinab',
  styleNear: 'nah',
  styleFar: 'fern',
  styleMask: 'Maske: Textdatei (# ist eine Zelle) oder PNG-Bild (dunkel ist eine Zelle)',
  styleMaskUnreadable: 'kein Bild, das der Browser lesen kann',
  styleMaskClear: 'Ohne Maske',
  styleMaskBuiltIn: 'Maske',
  styleMaskNone: 'keine',
  styleMaskHeart: 'Herz',
  styleMaskCircle: 'Kreis',
  styleMaskLetters: 'Buchstaben',
  styleLetters: 'Buchstaben (A–Z, 0–9)',
  styleBuild: 'Neu bauen',
  styleClassic: 'Klassisch',
  styleCommand: 'Befehl, der dieses Labyrinth baut',
  styleCopy: 'Befehl kopieren',
  anyDifficulty: 'beliebig',
  styleNames: {
    square: 'Quadrate', hex: 'Sechsecke', triangle: 'Dreiecke', polar: 'Ringe', upsilon: 'Achtecke und Quadrate',
    classic: 'klassisch', backtracker: 'Backtracker', kruskal: 'Kruskal', prim: 'Prim', wilson: 'Wilson',
    'aldous-broder': 'Aldous-Broder', eller: 'Eller', sidewinder: 'Sidewinder', 'binary-tree': 'Binärbaum',
    'hunt-and-kill': 'Hunt-and-Kill', 'growing-tree': 'Growing Tree', easy: 'leicht', medium: 'mittel', hard: 'schwer',
  },
  styleKeys: {
    square: 'Pfeiltasten gehen durch die Gänge.',
    hex: 'Pfeile hoch und runter, 9, 3, 1 und 7 (wie auf dem Ziffernblock) schräg.',
    triangle: 'Pfeile links und rechts, hoch oder runter durch die waagrechte Seite.',
    polar: 'Pfeile links und rechts um den Ring, runter nach innen, hoch nach außen (mit Umschalt der zweite Weg); aus der Mitte die Ziffern 1 bis 9 wie auf dem Ziffernblock.',
    upsilon: 'Pfeiltasten gerade, 9, 3, 1 und 7 (wie auf dem Ziffernblock) schräg.',
  },
  styleStairKeys: 'Bild auf und Bild ab nehmen die Treppe.',
  // The walker's place as --start names a cell: row and column, or ring and sector, from 0.
  styleBoardLabel: (title, walker, atGoal, solved) =>
    `${title}, ${solved ? 'gelöst, der Weg ist eingezeichnet' : 'nicht gelöst'}, ` +
    `Läufer ${walker.floor ? `auf Etage ${walker.floor}, ` : ''}${walker.polar ? `auf Ring ${walker.row}, Sektor` : `in Zeile ${walker.row}, Spalte`} ${walker.col}` +
    `${atGoal ? ', Ziel erreicht' : ''}`,
};

const en = {
  description: 'Build a maze from a seed, solve it, and walk it with mouse, keyboard or finger, offline too.',
  settings: 'Settings',
  board: 'Maze',
  otherLanguage: 'Deutsch',
  D1: 'New maze',
  cb1: 'Solve at once',
  D3: 'Reset',
  L8: 'Columns',
  L3: 'Rows',
  L2: 'Cell size',
  L4: 'Colours',
  P8: 'Background colour',
  P10: 'Path colour',
  P5: 'Goal colour',
  P11: 'Start colour',
  P7: 'Wall colour',
  D2: 'Find the way',
  L1: 'Click in the maze to set the start; right-click to set the goal.\n\nFind your way through with the four arrow keys.',
  keysHelp: "S puts the start on the walker's cell, G the goal.",
  touchHelp:
    'Tap to set the start, press and hold to set the goal. Drag along the corridors to lead the walker; a swipe runs to the next fork or dead end.',
  savePng: 'Save PNG',
  saveSvg: 'Save SVG',
  print: 'Print',
  colsUp: 'One more column',
  colsDown: 'One column fewer',
  rowsUp: 'One more row',
  rowsDown: 'One row fewer',
  rings: 'Rings',
  ringsUp: 'One more ring',
  ringsDown: 'One ring fewer',
  tileUp: 'Larger cells',
  tileDown: 'Smaller cells',
  arrows: 'Show arrows',
  pad: 'Directions',
  east: 'Right',
  north: 'Up',
  west: 'Left',
  south: 'Down',
  loading: 'Loading the maze',
  boardLabel: ({ rows, cols, seed, solved, atGoal }) =>
    `Maze of ${rows} rows and ${cols} columns, seed ${seed}, ` +
    `${solved ? 'solved, with the way drawn in' : 'not solved'}${atGoal ? ', goal reached' : ''}`,
  badAddress: (list) => `Not valid in the address: ${list}. The defaults apply instead.`,
  fitted: (asked, tile) => `Cell size ${asked} is too large for this screen, so the maze is drawn at ${tile}.`,
  panned: (tile) => `Even at cell size ${tile} the maze is larger than the screen: scroll or zoom to see the rest.`,
  goal: (steps, ms) => `Goal reached: ${steps} ${steps === 1 ? 'step' : 'steps'} in ${seconds(ms)}.`,
  failed: (message) => `The maze could not start: ${message}`,
  fromFile: 'Opened from a file this page cannot start: labyrinth.html works without a server.',
  stylesOpen: 'Styles',
  styles: 'Style',
  styleShape: 'Shape',
  styleAlgorithm: 'Algorithm',
  styleMix: 'Newest cell (%)',
  styleBraid: 'Loops (%)',
  styleDifficulty: 'Difficulty',
  styleDistances: 'Show distance from the start',
  styleLevels: 'Floors',
  styleReplay: 'Show it grow',
  replayPause: 'Pause',
  styleReplayStep: 'Single step',
  styleReplaySpeed: 'Speed',
  replayGrowth: (step, steps) => `Growing: step ${step} of ${steps}`,
  replaySearch: (step, steps) => `Searching: step ${step} of ${steps}`,
  styleWeave: 'Bridges (%)',
  styleStairUp: 'Stairs up',
  styleStairDown: 'Stairs down',
  styleNear: 'near',
  styleFar: 'far',
  styleMask: 'Mask: a text file (# is a cell) or a PNG picture (dark is a cell)',
  styleMaskUnreadable: 'not a picture the browser can read',
  styleMaskClear: 'No mask',
  styleMaskBuiltIn: 'Mask',
  styleMaskNone: 'none',
  styleMaskHeart: 'Heart',
  styleMaskCircle: 'Circle',
  styleMaskLetters: 'Letters',
  styleLetters: 'Letters (A–Z, 0–9)',
  styleBuild: 'Build anew',
  styleClassic: 'Classic',
  styleCommand: 'The command that builds this maze',
  styleCopy: 'Copy the command',
  anyDifficulty: 'any',
  styleNames: {
    square: 'Squares', hex: 'Hexagons', triangle: 'Triangles', polar: 'Rings', upsilon: 'Octagons and squares',
    classic: 'classic', backtracker: 'backtracker', kruskal: 'Kruskal', prim: 'Prim', wilson: 'Wilson',
    'aldous-broder': 'Aldous-Broder', eller: 'Eller', sidewinder: 'sidewinder', 'binary-tree': 'binary tree',
    'hunt-and-kill': 'hunt and kill', 'growing-tree': 'growing tree', easy: 'easy', medium: 'medium', hard: 'hard',
  },
  styleKeys: {
    square: 'The arrow keys walk the corridors.',
    hex: 'Up and down arrows; 9, 3, 1 and 7 (as on the number pad) to the sides.',
    triangle: 'Left and right arrows; up or down through the level side.',
    polar: 'Left and right arrows round the ring, down inwards, up outwards (with Shift the second way out); from the centre the digits 1 to 9 as on the number pad.',
    upsilon: 'The arrow keys straight on; 9, 3, 1 and 7 (as on the number pad) diagonally.',
  },
  styleStairKeys: 'Page Up and Page Down take the stairs.',
  styleBoardLabel: (title, walker, atGoal, solved) =>
    `${title}, ${solved ? 'solved, with the way drawn in' : 'not solved'}, ` +
    `walker ${walker.floor ? `on floor ${walker.floor}, ` : ''}${walker.polar ? `on ring ${walker.row}, sector` : `in row ${walker.row}, column`} ${walker.col}` +
    `${atGoal ? ', goal reached' : ''}`,
};

// The table of a language; German completed by the window's own texts.
export function textsFor(language, windowTexts) {
  return language === 'de' ? { ...de, ...windowTexts } : en;
}

// German for a browser set to German, English otherwise.
export function browserLanguage(languages) {
  return /^de\b/i.test(languages[0] ?? '') ? 'de' : 'en';
}

export const languages = ['de', 'en'];
