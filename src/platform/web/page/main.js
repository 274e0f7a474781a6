// The page's script, bundled from these modules into one script of the page (esbuild, at build
// time): each module is one concern of the page, and importing them sets up their listeners.
// Then the layout runs once and the program starts compiling while the title card shows.
import './device.js';
import './gestures.js';
import './keypad.js';
import './offline.js';
import './text_field.js';
import './visibility.js';
import { layout } from './layout.js';
import { loadProgram } from './run.js';

layout();
loadProgram();
