// The PDF library and its compressor (compresionPdf.ts compresses with it), as one chunk of the
// page fetched on the first export.
export { jsPDF } from 'jspdf';
export { zlibSync } from 'fflate';
