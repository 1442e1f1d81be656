// Control characters of Spanish tax numbers and of IBANs, by their official rules: a mistyped
// letter or digit is caught before it reaches an invoice. Values of other forms are not judged.

const LETRAS_DNI = 'TRWAGMYFPDXBNJZSQVHLCKE';
const LETRAS_CIF = 'JABCDEFGHI';

const DNI = /^(\d{8})([A-Z])$/;
const NIE = /^([XYZ])(\d{7})([A-Z])$/;
// The organisation letters of the CIF; K, L and M (tax numbers of people without a DNI) are not
// among them and keep the format check alone.
const CIF = /^([ABCDEFGHJNPQRSUVW])(\d{7})([0-9A-Z])$/;

// The form of the CIF's control by its first letter: public bodies, foreign entities and
// non-resident ones (N, P, Q, R, S, W) a letter; companies and some partnerships (A, B, E, H) a
// digit; the others either.
const CIF_CONTROL_LETRA = 'NPQRSW';
const CIF_CONTROL_DIGITO = 'ABEH';

function letraDni(numero: string): string {
  return LETRAS_DNI[Number(numero) % 23] ?? '';
}

/** The CIF's control digit: odd positions doubled (digits of the product added), even ones added. */
function digitoControlCif(digitos: string): number {
  let suma = 0;
  for (let i = 0; i < digitos.length; i++) {
    const d = Number(digitos[i]);
    suma += i % 2 === 0 ? Math.floor((2 * d) / 10) + ((2 * d) % 10) : d;
  }
  return (10 - (suma % 10)) % 10;
}

/**
 * For a DNI (8 digits and a letter), NIE (X, Y or Z, 7 digits and a letter) or CIF (an organisation
 * letter, 7 digits and a control digit or letter), compact and upper-cased: whether its control
 * character is the right one. Null for a value of any other form.
 */
export function controlNifCorrecto(nif: string): boolean | null {
  const dni = DNI.exec(nif);
  if (dni) return dni[2] === letraDni(dni[1] ?? '');
  const nie = NIE.exec(nif);
  if (nie) return nie[3] === letraDni(`${'XYZ'.indexOf(nie[1] ?? '')}${nie[2] ?? ''}`);
  const cif = CIF.exec(nif);
  if (cif) {
    const c = digitoControlCif(cif[2] ?? '');
    const letra = cif[1] ?? '';
    const comoLetra = cif[3] === LETRAS_CIF[c];
    const comoDigito = cif[3] === String(c);
    if (CIF_CONTROL_LETRA.includes(letra)) return comoLetra;
    if (CIF_CONTROL_DIGITO.includes(letra)) return comoDigito;
    return comoLetra || comoDigito;
  }
  return null;
}

/**
 * ISO 13616 check of a compact, upper-cased IBAN of letters and digits: check digits from 02 to 98
 * (00, 01 and 99 are never issued, though they can pass the sum), and with the first four
 * characters moved to the end, letters as 10 to 35, the whole number modulo 97 is 1.
 */
export function ibanCorrecto(iban: string): boolean {
  const control = Number(iban.slice(2, 4));
  if (!/^\d\d$/.test(iban.slice(2, 4)) || control < 2 || control > 98) return false;
  let resto = 0;
  for (const caracter of iban.slice(4) + iban.slice(0, 4)) {
    const valor = Number.parseInt(caracter, 36);
    if (Number.isNaN(valor)) return false;
    resto = (resto * (valor < 10 ? 10 : 100) + valor) % 97;
  }
  return resto === 1;
}
