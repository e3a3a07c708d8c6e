// The web console's part in the runtime: a save reaches the browser's storage
// before it counts as written, and names are read as on the console.
//
// The save code writes a temporary file and renames it over the save. When
// the page keeps files (Module.quillKeepFile), the rename waits until the
// page has stored the new content, and fails with EIO when the storage
// refuses it (quota, private mode), so that the game reports the save as
// failed, in its own words, and the old save stays as it was.
mergeInto(LibraryManager.library, {
    $quillRename__deps: ['$FS', '$Asyncify'],
    $quillRename: function(from, to) {
        var rename = function() {
            try {
                FS.rename(from, to);
                return 0;
            } catch (e) {
                if (!(e instanceof FS.ErrnoError)) throw e;
                return -e.errno;
            }
        };
        var keep = Module['quillKeepFile'];
        if (!keep) {
            return rename();
        }
        return Asyncify.handleAsync(async function() {
            var content;
            try {
                content = FS.readFile(from);
            } catch (e) {
                return rename();
            }
            var kept = false;
            try {
                kept = await keep(to, content);
            } catch (e) {
                kept = false;
            }
            return kept ? rename() : -{{{ cDefine('EIO') }}};
        });
    },

    __syscall_rename__deps: ['$quillRename', '$SYSCALLS'],
    __syscall_rename: function(oldpath, newpath) {
        var from, to;
        try {
            from = SYSCALLS.calculateAt({{{ cDefine('AT_FDCWD') }}}, SYSCALLS.getStr(oldpath));
            to = SYSCALLS.calculateAt({{{ cDefine('AT_FDCWD') }}}, SYSCALLS.getStr(newpath));
        } catch (e) {
            if (!(e instanceof FS.ErrnoError)) throw e;
            return -e.errno;
        }
        return quillRename(from, to);
    },

    __syscall_renameat__deps: ['$quillRename', '$SYSCALLS'],
    __syscall_renameat: function(olddirfd, oldpath, newdirfd, newpath) {
        var from, to;
        try {
            from = SYSCALLS.calculateAt(olddirfd, SYSCALLS.getStr(oldpath));
            to = SYSCALLS.calculateAt(newdirfd, SYSCALLS.getStr(newpath));
        } catch (e) {
            if (!(e instanceof FS.ErrnoError)) throw e;
            return -e.errno;
        }
        return quillRename(from, to);
    },

    // A name that ends in "/" or "/." names a folder, so a file there is not
    // found (ENOTDIR), as on the console; the runtime's own paths drop the
    // ending and would open the file. (open, or openat in newer runtimes.)
    $quillOpen__deps: ['$FS'],
    $quillOpen: function(name, path, flags, mode) {
        try {
            if (/\/\.?$/.test(name) && !FS.isDir(FS.lookupPath(path, { follow: true }).node.mode)) {
                return -{{{ cDefine('ENOTDIR') }}};
            }
            return FS.open(path, flags, mode).fd;
        } catch (e) {
            if (!(e instanceof FS.ErrnoError)) throw e;
            return -e.errno;
        }
    },

    __syscall_open__deps: ['$quillOpen', '$SYSCALLS'],
    __syscall_open: function(path, flags, varargs) {
        SYSCALLS.varargs = varargs;
        var name = SYSCALLS.getStr(path);
        return quillOpen(name, name, flags, varargs ? SYSCALLS.get() : 0);
    },

    __syscall_openat__deps: ['$quillOpen', '$FS', '$SYSCALLS'],
    __syscall_openat: function(dirfd, path, flags, varargs) {
        SYSCALLS.varargs = varargs;
        var name = SYSCALLS.getStr(path);
        try {
            var full = SYSCALLS.calculateAt(dirfd, name);
        } catch (e) {
            if (!(e instanceof FS.ErrnoError)) throw e;
            return -e.errno;
        }
        return quillOpen(name, full, flags, varargs ? SYSCALLS.get() : 0);
    },
});
