// Runs inside quill.js: the page answers each read of the game with an
// object (web/src/answers.js makes them); the web console takes it as one
// text, the letter of its kind (game/WebConsole.cpp, Answer), then its line
// or the save's name.
var quillAnswerLetters = { line: 'L', complete: 'C', save: 'S', open: 'O', undo: 'U', redo: 'R', end: 'E' };

function quillAnswerText(answer) {
    var letter = quillAnswerLetters[answer.kind];
    if (letter === undefined) throw new Error('quill: no answer of the kind ' + answer.kind);
    return letter + (answer.text === undefined ? '' : answer.text);
}
