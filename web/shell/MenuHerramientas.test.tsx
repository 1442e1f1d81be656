import { render, screen, within } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { MenuHerramientas } from './MenuHerramientas';

// Group, its icon, then each entry: title, description (or none), icon, and the accepted types of
// a file entry.
const MENU = [
  ['Gestión académica', 'graduation-cap', [['Importar alumnos', 'Excel, CSV u hoja de cálculo', 'upload', '.xlsx,.xls,.csv']]],
  ['Centros y docencia', 'users', [
    ['Centros de formación', null, 'building-2', null],
    ['Perfil Docente', 'CV y trayectoria profesional', 'user-round', null],
  ]],
  ['Área profesional', 'briefcase-business', [
    ['Datos personales', 'Emisor y datos bancarios', 'contact-round', null],
    ['Facturación', 'Recibos y facturas vinculados a expedientes', 'receipt-text', null],
  ]],
  ['Documentación', 'file-text', [
    ['Visualizar informe', null, 'file-text', null],
    ['Visualizar diplomas', null, 'award', null],
  ]],
  ['Utilidades', 'hard-drive-download', [
    ['Guía rápida', null, 'book-open', null],
    ['Exportar copia', null, 'hard-drive-download', null],
    ['Importar copia', 'Restaurar archivo JSON', 'folder-up', '.json'],
  ]],
] as const;

const icono = (el: Element) => el.querySelector('svg')?.getAttribute('class') ?? '';

describe('MenuHerramientas', () => {
  it('lists the groups and entries in order, with their descriptions, icons and file types', () => {
    const nada = vi.fn();
    render(
      <MenuHerramientas
        importarInforme={nada}
        visualizarInforme={nada}
        visualizarDiplomas={nada}
        mostrarGuiaRapida={nada}
        exportarCopiaSeguridad={nada}
        importarCopiaSeguridad={nada}
        abrirCentrosFormacion={nada}
        abrirPerfilDocente={nada}
        abrirFacturacion={nada}
        abrirDatosPersonales={nada}
      />,
    );
    const menu = screen.getByRole('navigation', { name: 'Herramientas' });
    const secciones = [...menu.querySelectorAll('section')];
    expect(secciones.map((s) => within(s).getByRole('heading').textContent)).toEqual(MENU.map(([g]) => g));
    MENU.forEach(([, iconoGrupo, entradas], i) => {
      const seccion = secciones[i] as HTMLElement;
      const cabecera = within(seccion).getByRole('heading');
      expect(within(cabecera).getByRole('button')).toHaveAttribute('aria-expanded', 'false');
      expect(icono(cabecera)).toContain(`lucide-${iconoGrupo}`);
      const contenedor = seccion.querySelector('[id]') as HTMLElement;
      const filas = [...contenedor.children];
      expect(filas).toHaveLength(entradas.length);
      entradas.forEach(([titulo, descripcion, iconoEntrada, tipos], j) => {
        const fila = filas[j] as HTMLElement;
        const textos = [...fila.querySelectorAll('span span')].map((s) => s.textContent);
        expect(textos).toEqual(descripcion ? [titulo, descripcion] : [titulo]);
        expect(icono(fila)).toContain(`lucide-${iconoEntrada}`);
        if (tipos) {
          expect(fila.tagName).toBe('LABEL');
          expect(fila.querySelector('input[type="file"]')).toHaveAttribute('accept', tipos);
        } else {
          expect(fila.tagName).toBe('BUTTON');
          expect(fila).toBeEnabled();
        }
      });
    });
  });
});
