// Files in and out of the page: the engine's folders, the player's disk.
export const SAVES = '/saves';

// The file at path, in place of whatever was there; its folder must be there.
export function placeFile(FS, path, bytes) {
  try {
    FS.unlink(path);
  } catch (e) {
    // not there
  }
  FS.writeFile(path, bytes);
}

export function clearFolder(FS, folder) {
  for (const name of FS.readdir(folder)) {
    if (name !== '.' && name !== '..') FS.unlink(`${folder}/${name}`);
  }
}

export function download(name, bytes, type = 'application/xml') {
  const url = URL.createObjectURL(new Blob([bytes], { type }));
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
