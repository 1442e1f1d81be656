/// <reference lib="webworker" />
// The PDF reader's own worker, started by the page from its own files. Loading the library's
// worker module is all it takes: the module answers on this worker's port.
import 'pdfjs-dist/build/pdf.worker.mjs';
