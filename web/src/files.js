// Files in and out of the page: the engine's folders, the player's disk.
export const SAVES = '/saves';
export const REPLAY = '/replay';

// Writes each [name, bytes] under folder, making the folders a name needs.
export function writeFolder(FS, folder, files) {
  for (const [name, bytes] of files) {
    const parts = name.split('/');
    let at = folder;
    for (const part of parts.slice(0, -1)) {
      at += `/${part}`;
      try {
        FS.mkdir(at);
      } catch (e) {
        // already there
      }
    }
    FS.writeFile(`${folder}/${name}`, bytes);
  }
}

export function download(name, bytes) {
  const url = URL.createObjectURL(new Blob([bytes], { type: 'application/xml' }));
  const link = document.createElement('a');
  link.href = url;
  link.download = name.split('/').pop();
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 10000);
}

// The file the player picks with the hidden file input: {name, text}, or null.
export function readChosenFile(input) {
  return new Promise((resolve) => {
    input.value = '';
    input.onchange = async () => {
      const file = input.files && input.files[0];
      resolve(file ? { name: file.name, text: new Uint8Array(await file.arrayBuffer()) } : null);
    };
    input.click();
  });
}

// A name the engine's folders can hold: one file name, never a path.
export function fileName(name, otherwise) {
  const plain = String(name || '').replace(/[\\/\0]/g, '_');
  return plain === '' || plain === '.' || plain === '..' ? otherwise : plain;
}
