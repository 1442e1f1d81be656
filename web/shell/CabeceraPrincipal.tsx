import { memo } from 'react';
import { type AccionesHerramientas, MenuHerramientas } from './MenuHerramientas';
import { TEXTOS_SHELL } from './texts';

export const CabeceraPrincipal = memo(function CabeceraPrincipal(props: AccionesHerramientas) {
  return (
    <header className="flex flex-col gap-6 rounded-3xl bg-gradient-to-br from-slate-950 via-slate-900 to-slate-700 p-6 text-white shadow-lg lg:flex-row lg:items-start">
      <div className="lg:flex-[1]">
        <p className="text-xs font-bold uppercase tracking-[0.3em] text-red-400">{TEXTOS_SHELL.marca}</p>
        <h1 className="mt-2 text-2xl font-bold leading-tight lg:text-3xl">{TEXTOS_SHELL.titulo}</h1>
        <p className="mt-3 text-sm text-slate-200">{TEXTOS_SHELL.descripcion}</p>
      </div>
      <div className="lg:min-w-[34rem] lg:flex-[1.15]">
        <MenuHerramientas {...props} />
      </div>
    </header>
  );
});
