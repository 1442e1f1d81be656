// Control characters of Spanish tax numbers and of IBANs, by their official rules: a mistyped
// letter or digit is caught before it reaches an invoice. Values of other forms are not judged.

const LETRAS_DNI = 'TRWAGMYFPDXBNJZSQVHLCKE';
const LETRAS_CIF = 'JABCDEFGHI';

const DNI = /^(\d{8})([A-Z])$/;
const NIE = /^([XYZ])(\d{7})([A-Z])$/;
// The organisation letters of the CIF; K, L and M (tax numbers of people without a DNI) are not
// among them and keep the format check alone.
const CIF = /^([ABCDEFGHJNPQRSUVW])(\d{7})([0-9A-Z])$/;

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
    // Which of the two forms each kind of organisation uses is not told the same way by every
    // source, so either is taken.
    const c = digitoControlCif(cif[2] ?? '');
    return cif[3] === String(c) || cif[3] === LETRAS_CIF[c];
  }
  return null;
}

/**
 * ISO 13616 check of a compact, upper-cased IBAN of letters and digits: the first four characters
 * moved to the end, letters as 10 to 35, the whole number modulo 97 is 1.
 */
export function ibanCorrecto(iban: string): boolean {
  let resto = 0;
  for (const caracter of iban.slice(4) + iban.slice(0, 4)) {
    const valor = Number.parseInt(caracter, 36);
    if (Number.isNaN(valor)) return false;
    resto = (resto * (valor < 10 ? 10 : 100) + valor) % 97;
  }
  return resto === 1;
}
