// Plays the web edition's engine (quill.js, the very file the page loads)
// under node: typed lines from a list, output collected, pauses skipped.
// The marks are those of the native tests' scripted console: typed lines
// after their prompt, "{pause N ms}" when asked for, "{exit N}" at the end.
import { createRequire } from 'node:module';
import path from 'node:path';

const require = createRequire(import.meta.url);
// Each instance of the engine listens for the process's errors.
process.setMaxListeners(0);

export function loadEngine(enginePath) {
    return require(path.resolve(enginePath));
}

// options: level (path in the engine's files), files ({path: content}),
// folders ([path]), saves (working folder), lines, showPauses, keepOpening,
// quiet (collect nothing, for the benchmarks), reports (the page's other
// Module.quill* functions: quillStatus, quillLoaded...).
export function play(createQuill, options) {
    return new Promise((resolve, reject) => {
        const lines = options.lines;
        let next = 0;
        const nextLine = () => (next < lines.length ? lines[next++] : null);
        let output = '';
        let started = false;
        const show = (text) => {
            if (options.quiet) return;
            output += text;
        };
        const module = {
            arguments: [`--level=${options.level}`],
            print: () => {},
            printErr: (text) => reject(new Error(`engine: ${text}`)),
            preRun: [
                (m) => {
                    const FS = module.FS || m.FS;
                    for (const folder of [options.saves, ...(options.folders || [])]) {
                        mkdirs(FS, folder);
                    }
                    for (const [file, content] of Object.entries(options.files || {})) {
                        mkdirs(FS, path.posix.dirname(file));
                        FS.writeFile(file, content);
                    }
                    (module.ENV || m.ENV).QUILL_SAVES = options.saves;
                },
            ],
            quillShow: show,
            quillStarted: () => {
                started = true;
                if (!options.keepOpening) output = '';
            },
            quillReadNow: (prompt) => {
                const line = nextLine();
                show(prompt);
                if (line === null) return 'E';
                // Echoed as the game takes it (the scripted console does the same).
                show(`${cleanTypedLine(line)}\n`);
                return `L${line}`;
            },
            quillRead: async (prompt) => {
                const answer = module.quillReadNow(prompt);
                return answer === 'E' ? null : answer;
            },
            quillCompleted: () => {},
            quillPause: async (milliseconds) => {
                if (options.showPauses) show(`{pause ${milliseconds} ms}\n`);
            },
            quillEnd: (status) => {
                show(`{exit ${status}}\n`);
                resolve({ output, status, started, module });
            },
            ...(options.reports || {}),
        };
        createQuill(module).catch(reject);
    });
}

// The game's own step for every typed line: a final carriage return dropped,
// then the line cut at 1 MiB (of its UTF-8 bytes).
export function cleanTypedLine(line) {
    const ended = line.endsWith('\r') ? line.slice(0, -1) : line;
    const bytes = Buffer.from(ended, 'utf8');
    return bytes.length <= 1048576 ? ended : bytes.subarray(0, 1048576).toString('utf8');
}

function mkdirs(FS, folder) {
    let at = '';
    for (const part of folder.split('/').filter(Boolean)) {
        at += `/${part}`;
        try {
            FS.mkdir(at);
        } catch {
            // already there
        }
    }
}
