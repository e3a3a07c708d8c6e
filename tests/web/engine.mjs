// Plays the web edition's engine (quill.js, the very file the page loads)
// under node: typed lines from a list, output collected, pauses skipped.
// The marks are those of the native tests' scripted console: typed lines
// after their prompt (the engine's echo), "{pause N ms}" when asked for, "{exit N}" at the end.
import { createRequire } from 'node:module';
import path from 'node:path';
import { answer } from '../../web/src/answers.js';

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
            // A line of the list is typed; an answer object (answers.js) is
            // given as it is.
            quillReadNow: (prompt) => {
                const line = nextLine();
                show(prompt);
                if (line === null) return answer.end();
                return typeof line === 'string' ? answer.line(line) : line;
            },
            quillRead: async (prompt) => {
                const given = module.quillReadNow(prompt);
                return given.kind === 'end' ? null : given;
            },
            // The echo, as the game takes the line.
            quillTyped: (prompt, text) => show(`${text}\n`),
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
