import '@testing-library/jest-dom/vitest';
import { cleanup, configure } from '@testing-library/react';
import { afterEach } from 'vitest';

// The full screens are read on first use, and under Vitest that first read transforms their whole
// module graph: on a loaded machine it takes longer than the default second of `findBy…`.
configure({ asyncUtilTimeout: 10_000 });

afterEach(() => {
  cleanup();
  // files that run under plain Node (the PDF read-back) have no storage
  globalThis.localStorage?.clear();
});
