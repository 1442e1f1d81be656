import { bandaLogos } from './bandaLogos';
import { escaparHTML } from './escaparHTML';
import { PNG_1PX } from './testing/fixturas';

describe('escaparHTML', () => {
  it.each([
    ['null', null, ''],
    ['undefined', undefined, ''],
    ['número', 7.5, '7.5'],
    ['cero', 0, '0'],
    ['falso', false, 'false'],
    ['cinco caracteres', `&<>"'`, '&amp;&lt;&gt;&quot;&#039;'],
    ['entidad ya escrita', '&amp;', '&amp;amp;'],
    ['script', '<script>x</script>', '&lt;script&gt;x&lt;/script&gt;'],
    ['texto normal', 'Cuenca, ñú', 'Cuenca, ñú'],
  ])('%s', (_, valor, esperado) => expect(escaparHTML(valor)).toBe(esperado));
});

describe('bandaLogos', () => {
  const logo = (n: number, dataUrl = PNG_1PX) => ({ id: `logo_${n}`, nombre: `logo${n}.png`, dataUrl });
  const parsear = (html: string) => new DOMParser().parseFromString(html, 'text/html');

  it('has no band without logos', () => expect(bandaLogos([])).toBe(''));

  it.each([
    [1, 'logos-1'],
    [2, 'logos-2'],
    [3, 'logos-3'],
    [4, 'logos-4'],
    [6, 'logos-4'],
  ])('%i logos use %s', (cantidad, clase) => {
    const doc = parsear(bandaLogos(Array.from({ length: cantidad }, (_, i) => logo(i))));
    const banda = doc.querySelector('div.logos-informe');
    expect(banda?.classList.contains(clase)).toBe(true);
    const imagenes = [...doc.querySelectorAll('img.logo-informe')];
    expect(imagenes.map((i) => i.getAttribute('alt'))).toEqual(Array.from({ length: cantidad }, (_, i) => `logo${i}.png`));
    expect(imagenes.every((i) => i.getAttribute('src') === PNG_1PX)).toBe(true);
  });

  it('shows only logos whose source is an inline image', () => {
    const html = bandaLogos([
      logo(1, 'https://ejemplo.invalid/rastreo.png'),
      logo(2, 'javascript:alert(1)'),
      logo(3, 'DATA:IMAGE/png;base64,AAAA'),
      logo(4, PNG_1PX),
    ]);
    const doc = parsear(html);
    expect([...doc.querySelectorAll('img')].map((i) => i.getAttribute('alt'))).toEqual(['logo3.png', 'logo4.png']);
    expect(doc.querySelector('.logos-informe')?.classList.contains('logos-2')).toBe(true);
    expect(bandaLogos([logo(1, 'http://x/y.png')])).toBe('');
  });
});
