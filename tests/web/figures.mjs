// The web measurements' way into docs/measurements.md: writeFigures(name, header, rows) makes a
// Markdown table and replaces the block `name` there through scripts/write-figures, when the run
// was asked to (JORP_WRITE_DOCS=1), so the docs change only when someone measures.
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..');

export const markdownTable = (header, rows) =>
  [header, header.map(() => '---'), ...rows].map((cells) => `| ${cells.join(' | ')} |\n`).join('');

export function writeFigures(name, header, rows) {
  if (process.env.JORP_WRITE_DOCS !== '1') return;
  execFileSync(path.join(root, 'scripts', 'write-figures'), [path.join(root, 'docs', 'measurements.md'), name],
    { input: markdownTable(header, rows), stdio: ['pipe', 'inherit', 'inherit'] });
}
