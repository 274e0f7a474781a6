// Install and offline: on a served site the page registers its service worker (service_worker.js,
// built as sw.js), which keeps the site's files so that the game starts without a network and
// can be kept on a phone's home screen (manifest.webmanifest). The single file and a page opened
// from the disk have no service worker.
if ('serviceWorker' in navigator && /^https?:$/.test(location.protocol) && !window.jorpInlineProgram) {
  window.addEventListener('load', function () {
    navigator.serviceWorker.register('sw.js').catch(function (error) {
      console.warn('no offline play:', error);
    });
  });
}
