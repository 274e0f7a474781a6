// Shared by the accessibility tests (imported, not a test of its own): axe-core (from npm)
// injected into the page and run with every rule of WCAG 2.2 levels A and AA and of axe's best
// practice, the label-in-name rule included (axe keeps it among its experimental ones).
import fs from 'node:fs';
import { createRequire } from 'node:module';

const axeSource = fs.readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

export const axeTags = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22a', 'wcag22aa', 'best-practice'];

// What axe finds on the page as it stands: one entry per rule broken, with the elements.
export async function axeFindings(page) {
  if (!(await page.evaluate(() => Boolean(window.axe)))) await page.evaluate(axeSource);
  return page.evaluate(async (tags) => {
    const results = await window.axe.run(document, {
      runOnly: { type: 'tag', values: tags },
      rules: { 'label-content-name-mismatch': { enabled: true } },
      resultTypes: ['violations'],
    });
    return results.violations.map((violation) => ({
      rule: violation.id,
      impact: violation.impact,
      nodes: violation.nodes.map((node) => node.target.join(' ')),
    }));
  }, axeTags);
}

// The findings as readable lines, for a failure's message and the measurements.
export const describeFindings = (findings) =>
  findings.map((finding) => `${finding.rule} (${finding.impact}): ${finding.nodes.join(', ')}`).join('\n');
