import type { OpcionesInvocacion } from './contrato';

// Built as a module of its own: the one place that forwards a call to the host's bridge.
// Rejections are plain strings for the page's command and for every refusal of the bridge.
export async function invoke(
  comando: string,
  argumentos: Record<string, unknown> = {},
  opciones?: OpcionesInvocacion,
): Promise<unknown> {
  const puente = window.__HOST_BRIDGE__;
  if (!puente) throw 'El puente del anfitrión no está disponible.';
  return puente.invoke(comando, argumentos, opciones);
}
