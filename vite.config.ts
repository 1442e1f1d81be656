import { resolve } from 'node:path';
import optimizeLocales from '@react-aria/optimize-locales-plugin';
import react from '@vitejs/plugin-react';
import tailwindcss from '@tailwindcss/vite';
import { type Plugin, searchForWorkspaceRoot } from 'vite';
import { defineConfig } from 'vitest/config';
import { fuentesCV } from './web/cv/pdf/fuentesCV.vite';

const raiz = resolve(import.meta.dirname, 'web');

// Test helpers live in each area's testing/ folder; the page build refuses to take one in.
const sinAyudasDePrueba: Plugin = {
  name: 'sin-ayudas-de-prueba',
  apply: 'build',
  load(id) {
    if (/[\\/]web[\\/](?:.+[\\/])?testing[\\/]/.test(id)) {
      this.error(`el programa importa una ayuda de las pruebas: ${id}`);
    }
    return null;
  },
};

// The page is built into dist/, which the host compiles into its executable.
export default defineConfig({
  root: raiz,
  base: '/',
  // the CV's font comes from Debian's fonts-liberation2 (scripts/setup.sh installs it), cut down by the build
  // the date fields' library carries texts for some thirty languages; the page speaks Spanish only
  plugins: [react(), tailwindcss(), sinAyudasDePrueba, fuentesCV(), optimizeLocales.vite({ locales: ['es-ES'] })],
  server: { port: 5173, strictPort: true, fs: { allow: [searchForWorkspaceRoot(process.cwd())] } },
  // Workers are module workers: the PDF reader's worker module reads import.meta.
  worker: { format: 'es' },
  build: {
    outDir: resolve(import.meta.dirname, 'dist'),
    emptyOutDir: true,
    rollupOptions: {
      input: {
        app: resolve(raiz, 'app.html'),
        index: resolve(raiz, 'index.html'),
        // The bridge wrapper is a module file of its own that keeps its `invoke` export,
        // whether or not the page's code reaches it at build time.
        core: resolve(raiz, 'host/core.ts'),
      },
      preserveEntrySignatures: 'exports-only',
    },
  },
  test: {
    root: import.meta.dirname,
    include: ['web/**/*.test.{ts,tsx}'],
    environment: 'jsdom',
    // Component tests type into real DOM events; a loaded machine must not turn them into failures.
    testTimeout: 20_000,
    globals: true,
    setupFiles: ['./vitest.setup.ts'],
  },
});
