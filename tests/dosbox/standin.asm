; A stand-in for one of the DOS tools that the batch file runs (wmake, resetps, delay, run,
; testmess, the result viewer), for the DOSBox build test. Run from the project's directory, it
;   - appends a line to CALLS.LOG there: its name and its command tail, as DOS gave them;
;   - with OPEN_WORD set, opens the file named by that word of its arguments and appends
;     "NAME opened FILE" or "NAME cannot open FILE", so the test sees what DOS opens;
;   - reads NAME.RC there, when there is one: a digit, the errorlevel it ends with (0 without
;     the file), then optionally a key it puts into the BIOS keyboard buffer for the program
;     after it (the menu's choice, which takes no time-out in DOSBox).
; Assembled once per tool: nasm -f bin -DNAME='"WMAKE"' -DOPEN_WORD=2 -o WMAKE.COM standin.asm

        cpu 8086
        org 100h

%ifndef OPEN_WORD
%define OPEN_WORD 0
%endif

start:
        mov dx, log_name
        mov ax, 3D01h               ; open for writing
        int 21h
        jnc .log_open
        mov ah, 3Ch                 ; or create
        xor cx, cx
        int 21h
        jc finish
.log_open:
        mov [log_handle], ax
        mov bx, ax
        mov ax, 4202h               ; append: to the end
        xor cx, cx
        xor dx, dx
        int 21h

        mov dx, tool_name
        mov cx, tool_name_end - tool_name
        call write_log
        mov cl, [80h]               ; the command tail: its length, then its text
        xor ch, ch
        mov dx, 81h
        call write_log
        call write_line_end

%if OPEN_WORD > 0
        call open_word
%endif

        mov dx, control_name
        mov ax, 3D00h
        int 21h
        jc .close_log
        mov bx, ax
        mov ah, 3Fh
        mov cx, 2
        mov dx, control
        int 21h
        mov ah, 3Eh
        int 21h
        mov al, [control]
        sub al, '0'
        mov [level], al
        mov cl, [control + 1]
        cmp cl, 'a'
        jb .close_log
        cmp cl, 'z'
        ja .close_log
        xor ch, ch                  ; the character alone, as choice reads it
        mov ah, 05h                 ; keyboard: store a key
        int 16h
.close_log:
        mov bx, [log_handle]
        mov ah, 3Eh
        int 21h
finish:
        mov al, [level]
        mov ah, 4Ch
        int 21h

; Writes cx bytes from dx to the log.
write_log:
        mov bx, [log_handle]
        mov ah, 40h
        int 21h
        ret

write_line_end:
        mov dx, line_end
        mov cx, 2
        jmp write_log

%if OPEN_WORD > 0
; Copies word OPEN_WORD of the command tail to file_name, opens it and logs the outcome.
open_word:
        mov bp, 81h
        mov al, [80h]
        xor ah, ah
        add bp, ax                  ; bp: the end of the tail
        mov si, 81h
        mov cx, OPEN_WORD
.skip_blanks:
        cmp si, bp
        jae .no_word
        mov al, [si]
        call is_separator
        jne .at_word
        inc si
        jmp .skip_blanks
.at_word:
        dec cx
        jz .copy
.pass_word:
        cmp si, bp
        jae .no_word
        mov al, [si]
        call is_separator
        je .skip_blanks
        inc si
        jmp .pass_word
.copy:
        mov di, file_name
.copy_next:
        cmp si, bp
        jae .copied
        mov al, [si]
        call is_separator
        je .copied
        mov [di], al
        inc si
        inc di
        jmp .copy_next
.copied:
        mov byte [di], 0
        sub di, file_name
        mov [file_name_length], di
        mov dx, file_name
        mov ax, 3D00h
        int 21h
        mov dx, opened
        mov cx, opened_end - opened
        jc .cannot
        mov bx, ax
        mov ah, 3Eh
        int 21h
        jmp .log_outcome
.cannot:
        mov dx, cannot_open
        mov cx, cannot_open_end - cannot_open
.log_outcome:
        push dx
        push cx
        mov dx, tool_name
        mov cx, tool_name_end - tool_name
        call write_log
        pop cx
        pop dx
        call write_log
        mov dx, file_name
        mov cx, [file_name_length]
        call write_log
        jmp write_line_end
.no_word:
        mov dx, tool_name
        mov cx, tool_name_end - tool_name
        call write_log
        mov dx, no_file
        mov cx, no_file_end - no_file
        call write_log
        jmp write_line_end

; ZF set when al is a blank, a tab or the carriage return that ends the tail.
is_separator:
        cmp al, ' '
        je .done
        cmp al, 9
        je .done
        cmp al, 13
.done:
        ret

opened:       db " opened "
opened_end:
cannot_open:  db " cannot open "
cannot_open_end:
no_file:      db " was given no file to open"
no_file_end:
file_name_length: dw 0
file_name:    times 128 db 0
%endif

log_name:     db "CALLS.LOG", 0
control_name: db NAME, ".RC", 0
tool_name:    db NAME
tool_name_end:
line_end:     db 13, 10
level:        db 0
control:      db 0, 0
log_handle:   dw 0
