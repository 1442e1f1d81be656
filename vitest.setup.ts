import '@testing-library/jest-dom/vitest';
import { cleanup, configure } from '@testing-library/react';
import { afterEach } from 'vitest';
import { entregarPendientes } from './web/ui/entregaTrasPintar';

// The full screens are read on first use, and under Vitest that first read transforms their whole
// module graph: on a loaded machine it takes longer than the default second of `findBy…`.
configure({ asyncUtilTimeout: 10_000 });

afterEach(() => {
  // A value typed at a test's end is handed over now: its frame would come after the test's
  // window is gone.
  entregarPendientes();
  cleanup();
  // files that run under plain Node (the PDF read-back) have no storage
  globalThis.localStorage?.clear();
});
