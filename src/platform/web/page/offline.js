// Install and offline: on a served site the page registers its service worker (service_worker.js,
// built as sw.js), which keeps the site's files so that the game starts without a network and
// can be kept on a phone's home screen (manifest.webmanifest). The single file and a page opened
// from the disk have no service worker. The worker is registered once the title card shows, so
// that nothing of its own shares the network with the page's loading; its install takes the
// files the page has loaded from the browser's cache.
import { body } from './elements.js';

function register() {
  navigator.serviceWorker.register('sw.js').catch(function (error) {
    console.warn('no offline play:', error);
  });
}

if ('serviceWorker' in navigator && /^https?:$/.test(location.protocol) && !window.jorpInlineProgram) {
  const titleShown = new MutationObserver(function () {
    if (body.dataset.state === 'loading') return;
    titleShown.disconnect();
    // After the frame that shows the card.
    requestAnimationFrame(function () { setTimeout(register, 0); });
  });
  titleShown.observe(body, { attributes: true, attributeFilter: ['data-state'] });
}
