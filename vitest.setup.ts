import '@testing-library/jest-dom/vitest';
import { cleanup } from '@testing-library/react';
import { afterEach } from 'vitest';

afterEach(() => {
  cleanup();
  // files that run under plain Node (the PDF read-back) have no storage
  globalThis.localStorage?.clear();
});
