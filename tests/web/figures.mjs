// The web measurements' way into docs/measurements.md: writeFigures(name, header, rows) makes a
// Markdown table and replaces the block `name` there through scripts/write-figures, when the run
// was asked to (JORP_WRITE_DOCS=1), so the docs change only when someone measures. writeBlock(name,
// text) replaces it always, for a script whose only job is that block (write-sizes.mjs).
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..');

export const markdownTable = (header, rows) =>
  [header, header.map(() => '---'), ...rows].map((cells) => `| ${cells.join(' | ')} |\n`).join('');

export const measurementsPath = path.join(root, 'docs', 'measurements.md');

export function writeBlock(name, text) {
  execFileSync(path.join(root, 'scripts', 'write-figures'), [measurementsPath, name],
    { input: text, stdio: ['pipe', 'inherit', 'inherit'] });
}

export function writeFigures(name, header, rows) {
  if (process.env.JORP_WRITE_DOCS !== '1') return;
  writeBlock(name, markdownTable(header, rows));
}
