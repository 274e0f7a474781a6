// The bytes of base64 text (the single file's WebAssembly): the browser's own decoder where it
// has one, else a plain loop over atob's characters, fast enough not to be noticed.
export function decodeBase64(text) {
  if (Uint8Array.fromBase64) return Uint8Array.fromBase64(text);
  return decodeBase64ByLoop(text);
}

export function decodeBase64ByLoop(text) {
  const binary = atob(text);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
  return bytes;
}
