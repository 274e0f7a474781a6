// Writes the web build's sizes (web_sizes.mjs) into the block web-sizes of docs/measurements.md,
// from the build:
//   JORP_WEB_SITE=build/web/site node tests/web/write-sizes.mjs
import { writeBlock } from './figures.mjs';
import { buildSizes, sizesBlock } from './web_sizes.mjs';

const site = process.env.JORP_WEB_SITE;
if (!site) throw new Error('JORP_WEB_SITE is not set');
writeBlock('web-sizes', sizesBlock(buildSizes(site)));
