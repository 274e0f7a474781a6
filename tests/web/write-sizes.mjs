// Writes the web build's sizes into the README's web budgets (web_sizes.mjs), from the build:
//   JORP_WEB_SITE=build/web/site node tests/web/write-sizes.mjs
import fs from 'node:fs';

import { buildSizes, readmePath, sizesBlock, withBlock } from './web_sizes.mjs';

const site = process.env.JORP_WEB_SITE;
if (!site) throw new Error('JORP_WEB_SITE is not set');
fs.writeFileSync(readmePath, withBlock(fs.readFileSync(readmePath, 'utf8'), sizesBlock(buildSizes(site))));
console.log(`the web sizes written into ${readmePath}`);
