'use strict';
// The page as a small desktop: the main window drawn at build time, the rules and scratchpad
// windows opened in the page, the message box, the clock, and the engine's window operations.
var Limaris = (function () {
    const byId = (id) => document.getElementById(id);
    const screen = byId('screen');
    const desktop = byId('desktop');
    const main = byId('Form1');
    const answer = byId('Text1');
    const question = byId('question');
    const status = byId('status');
    const box = byId('MessageBox');
    const boxText = byId('MessageBox-text');
    const ok = box.querySelector('.ok');
    const interval = Number(main.dataset.interval);
    const clockStart = performance.now();
    const layoutWidth = main.offsetWidth;

    let engine = null;
    const waiting = [];
    let ended = false;
    let ticks = 0;
    let clockTimer = 0;
    let clockRunning = true;
    let scale = 1;
    let front = 1;
    let focusTo = null;
    const leaving = new Set();
    const windows = new Map();
    const lastFocus = new Map();
    let focusBeforeBox = null;
    let modalTimer = 0;
    let byKeyboard = false;

    const shown = (element) =>
        element.isConnected && !element.hidden && !element.inert &&
        !element.classList.contains('leaving');
    const text = (pointer) => engine.UTF8ToString(pointer);

    // The clock. Each tick is due a whole number of intervals after the window opened; ticks
    // that a browser held back (a hidden tab) are handled when it lets the page run again.
    function tick() {
        if (!engine || !clockRunning) return;
        const due = Math.floor((performance.now() - clockStart) / interval);
        while (clockRunning && ticks < due) {
            ++ticks;
            engine._limaris_tick();
        }
        if (clockRunning)
            clockTimer = setTimeout(tick, clockStart + (ticks + 1) * interval - performance.now());
    }
    function stopClock() {
        clockRunning = false;
        clearTimeout(clockTimer);
    }

    // Runs one engine action, then tells a screen reader what it changed.
    function run(action) {
        if (ended) return;
        if (!engine) {
            waiting.push(action);
            return;
        }
        engine['_limaris_' + action]();
        if (ended) return;
        // Read with the answer box, and set before the focus comes to it.
        const words = text(engine._limaris_question());
        const described = question.textContent !== words;
        question.textContent = words;
        // Chromium reads a description anew only when the describing attribute changes; else it
        // tells of the new one only after the focus move, and the question is read twice.
        if (described) {
            answer.removeAttribute('aria-describedby');
            answer.setAttribute('aria-describedby', question.id);
        }
        const summary = text(engine._limaris_summary());
        let saidWithFocus = false;
        if (focusTo) {
            const target = shown(byId(focusTo)) ? byId(focusTo) : byId('Command3');
            focusTo = null;
            saidWithFocus = target === answer && summary === words;
            const move = () => {
                if (ended) return;
                target.focus();
                // A screen reader follows a focus move only from a control still there when it
                // looks: the control that had the focus leaves a moment later.
                setTimeout(finishLeaving, 300);
            };
            // Chromium tells of a description set in the same frame as the focus move after the
            // move, and a screen reader reads the question twice: by keyboard the focus moves a
            // frame later. A tap moves it at once, or no on-screen keyboard opens.
            if (target === answer && described && byKeyboard)
                requestAnimationFrame(() => setTimeout(move));
            else move();
        }
        if (summary && !saidWithFocus) announce(summary);
    }
    function finishLeaving() {
        for (const element of leaving) {
            element.classList.remove('leaving');
            element.hidden = true;
        }
        leaving.clear();
    }
    // A new line each time, so that the same sentence twice in a row is read twice.
    function announce(sentence) {
        const line = document.createElement('div');
        line.textContent = sentence;
        status.replaceChildren(line);
    }

    // The message box: modal over the main window; the focus returns where it was.
    function showInfo(message) {
        boxText.textContent = message;
        focusBeforeBox = document.activeElement;
        // Shown as a modal box is, but the page under it is shut off only after the focus has
        // moved: a screen reader reads the box with its title and text only as the focus comes
        // from a control still there.
        document.body.classList.add('covered');
        box.show();
        placeBox();
        ok.focus();
        clearTimeout(modalTimer);
        modalTimer = setTimeout(() => {
            if (!box.open) return;
            screen.inert = true;
            box.setAttribute('aria-modal', 'true');
        }, 300);
    }
    function placeBox() {
        if (!box.open) return;
        const client = main.querySelector('.client').getBoundingClientRect();
        box.style.transform = `scale(${scale})`;
        const left = client.left + (client.width - box.offsetWidth * scale) / 2;
        const top = client.top + (client.height - box.offsetHeight * scale) / 2;
        box.style.left = `${Math.max(0, left)}px`;
        box.style.top = `${Math.max(0, top)}px`;
    }
    ok.addEventListener('click', closeBox);
    box.addEventListener('keydown', (event) => {
        if ((event.key === 'Enter' && event.target !== ok) || event.key === 'Escape') {
            event.preventDefault();
            closeBox();
        }
        // The focus stays in the box, as in a modal one.
        if (event.key === 'Tab') {
            event.preventDefault();
            ok.focus();
        }
    });
    // A click beside the box leaves the focus in it.
    document.addEventListener('mousedown', (event) => {
        if (box.open && !box.contains(event.target)) event.preventDefault();
    }, true);
    // The page is live again and the focus back where it was as the box closes, not a task later
    // when its close event comes.
    function closeBox() {
        if (box.open) box.close();
        clearTimeout(modalTimer);
        screen.inert = false;
        box.removeAttribute('aria-modal');
        document.body.classList.remove('covered');
        const back = focusBeforeBox;
        focusBeforeBox = null;
        if (back && shown(back)) back.focus();
    }
    box.addEventListener('close', closeBox);

    // The windows: placed, moved by their title bars, raised when touched, closed.
    function place(win) {
        const width = win.offsetWidth;
        const room = screen.clientWidth / scale;
        // A window that fits the page's width is kept inside it; a wider one can be moved
        // sideways to show its other part.
        const left = width <= room ? Math.min(Math.max(win.placeLeft, 0), room - width)
                                   : Math.min(Math.max(win.placeLeft, room - width), 0);
        win.style.left = `${left}px`;
        win.style.top = `${win.placeTop}px`;
    }
    function layout() {
        // A page narrower than the main window with its frame scales every window alike.
        scale = Math.min(1, document.documentElement.clientWidth / layoutWidth);
        desktop.style.transform = scale < 1 ? `scale(${scale})` : '';
        let bottom = 0;
        for (const win of windows.values()) {
            place(win);
            bottom = Math.max(bottom, win.offsetTop + win.offsetHeight);
        }
        screen.style.height = `${Math.ceil((bottom + 8) * scale)}px`;
        desktop.style.width = `${screen.clientWidth / scale}px`;
        placeBox();
    }
    function raise(win) {
        win.style.zIndex = String(++front);
    }
    function setUpWindow(win) {
        windows.set(win.id, win);
        const style = getComputedStyle(win);
        win.placeLeft = parseFloat(style.left);
        win.placeTop = parseFloat(style.top);
        const bar = win.querySelector('.titlebar');
        bar.addEventListener('pointerdown', (event) => {
            if (event.button !== 0 || event.target.closest('.close')) return;
            const x = event.clientX;
            const y = event.clientY;
            const left = win.offsetLeft;
            const top = win.offsetTop;
            bar.setPointerCapture(event.pointerId);
            const move = (moved) => {
                win.placeLeft = left + (moved.clientX - x) / scale;
                // The title bar stays within reach.
                win.placeTop = Math.max(0, top + (moved.clientY - y) / scale);
                win.style.left = `${win.placeLeft}px`;
                win.style.top = `${win.placeTop}px`;
            };
            const stop = () => {
                bar.removeEventListener('pointermove', move);
                bar.removeEventListener('pointerup', stop);
                bar.removeEventListener('pointercancel', stop);
                layout();
            };
            bar.addEventListener('pointermove', move);
            bar.addEventListener('pointerup', stop);
            bar.addEventListener('pointercancel', stop);
        });
        // A click on a window's face or title brings the window to the front with the focus
        // where it last was in it, as on the desktop.
        const onControl = (event) => event.target.closest('button, input, textarea');
        win.addEventListener('mousedown', (event) => {
            if (!onControl(event)) event.preventDefault();
        });
        win.addEventListener('pointerdown', (event) => {
            raise(win);
            if (onControl(event) || win.contains(document.activeElement)) return;
            const back = lastFocus.get(win);
            if (back && shown(back)) back.focus();
            else if (win !== main) win.focus();
        });
        win.addEventListener('focusin', (event) => lastFocus.set(win, event.target));
        win.querySelector('.close').addEventListener('click', () => closeWindow(win));
        raise(win);
    }
    function closeWindow(win) {
        win.remove();
        windows.delete(win.id);
        if (win === main) stopClock();
        // The program ends with its last window.
        if (windows.size === 0) {
            endProgram();
            return;
        }
        const back = lastFocus.get(main);
        if (main.isConnected && back && shown(back) && !win.contains(document.activeElement))
            back.focus();
        layout();
    }
    // The rules or scratchpad window: one of each; opened afresh after it was closed.
    function openWindow(name) {
        let win = windows.get(name);
        if (!win) {
            win = byId(`${name}-template`).content.firstElementChild.cloneNode(true);
            desktop.append(win);
            setUpWindow(win);
            if (name === 'Form2')
                // Escape closes it, as it closes a dialog.
                win.addEventListener('keydown', (event) => {
                    if (event.key === 'Escape') closeWindow(win);
                });
            layout();
        }
        raise(win);
        (win.querySelector('[data-tab]') || win).focus();
    }

    function endProgram() {
        ended = true;
        stopClock();
        if (box.open) box.close();
        for (const win of windows.values()) win.remove();
        windows.clear();
        status.replaceChildren();
        layout();
        // Closes a window that a script opened; a tab the pupil opened stays, empty.
        window.close();
    }

    // The main window's own tab order, from the window data, cycling as on the desktop.
    function focusNext(from, back) {
        const controls = [...main.querySelectorAll('[data-tab]')]
            .sort((a, b) => a.dataset.tab - b.dataset.tab);
        const found = controls.indexOf(from);
        const at = found >= 0 ? found : back ? 0 : controls.length - 1;
        for (let i = 1; i <= controls.length; ++i) {
            const next = controls[(at + (back ? -i : i) + controls.length) % controls.length];
            if (shown(next)) {
                next.focus();
                return;
            }
        }
    }
    main.addEventListener('keydown', (event) => {
        if (event.key !== 'Tab' || event.altKey || event.ctrlKey || event.metaKey) return;
        event.preventDefault();
        focusNext(document.activeElement, event.shiftKey);
    });
    const actions = {
        Command1: () => run('start'),
        Command2: () => run('check'),
        Command3: () => run('exit'),
        Command4: () => run('next'),
        Command5: () => openWindow('Form2'),
        Command6: () => openWindow('Form3'),
    };
    for (const [name, action] of Object.entries(actions)) {
        const button = byId(name);
        // A hidden button raises no click.
        button.addEventListener('click', (event) => {
            // A click made with Enter or Space counts no presses.
            byKeyboard = event.detail === 0;
            if (shown(button)) action();
        });
    }
    // Placed on the page, as a modal box is, not on the scaled desktop.
    document.body.append(box);
    answer.setAttribute('aria-describedby', question.id);
    setUpWindow(main);
    main.querySelector('[autofocus]').focus();
    window.addEventListener('resize', layout);
    layout();

    return {
        // The engine is ready: actions asked for before now run in order, the clock catches up.
        start(module) {
            engine = module;
            // As on the desktop, a message box takes the clicks that come after it.
            for (const action of waiting.splice(0)) if (!box.open) run(action);
            tick();
        },
        setCaption(name, caption) {
            byId(name).textContent = caption;
        },
        setText(name, value) {
            byId(name).value = value;
        },
        getText(name) {
            return byId(name).value;
        },
        setVisible(name, visible) {
            const element = byId(name);
            leaving.delete(element);
            element.classList.remove('leaving');
            // A tap gives a button no focus in some browsers: the start then brings it too.
            const hadFocus = element.contains(document.activeElement) ||
                (name === 'Command1' && document.activeElement === document.body);
            if (!visible && hadFocus && !element.hidden) {
                // The pupil types next after the start; elsewhere Exit is what remains.
                focusTo = name === 'Command1' ? answer.id : 'Command3';
                element.classList.add('leaving');
                leaving.add(element);
                return;
            }
            element.hidden = !visible;
        },
        moveTo(name, left, top) {
            const element = byId(name);
            element.style.left = `${left}px`;
            element.style.top = `${top}px`;
            // A control wholly out of the window can be neither seen nor reached.
            const client = element.parentElement;
            const outside = left >= client.clientWidth || top >= client.clientHeight ||
                left + element.offsetWidth <= 0 || top + element.offsetHeight <= 0;
            if (outside && element.contains(document.activeElement)) focusNext(element, false);
            element.inert = outside;
        },
        get started() {
            return engine !== null;
        },
        stopClock,
        showInfo,
        endProgram,
    };
})();
