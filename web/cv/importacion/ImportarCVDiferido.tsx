import { type ComponentProps, lazy, Suspense } from 'react';

// The import screen and its analysis load when the teacher first opens the import, not with the
// page: the start-up path stays as it was.

const ImportarCV = lazy(() => import('./ImportarCV').then((m) => ({ default: m.ImportarCV })));

export function ImportarCVDiferido(props: ComponentProps<typeof ImportarCV>) {
  return (
    <Suspense fallback={null}>
      <ImportarCV {...props} />
    </Suspense>
  );
}
