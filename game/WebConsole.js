// The web console's part in the runtime: a save reaches the browser's storage
// before it counts as written.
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
});
