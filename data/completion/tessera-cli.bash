# bash completion for tessera-cli: its commands, each command's options, and file names.
_tessera_cli() {
    local cur prev words cword
    _init_completion || return

    local commands="blocks info tape convert zip thumbnail replay"
    if [[ $cword -eq 1 ]]; then
        COMPREPLY=($(compgen -W "$commands --help --version" -- "$cur"))
        return
    fi

    case $prev in
    -o | --output)
        _filedir
        return
        ;;
    --extract)
        _filedir -d
        return
        ;;
    --method)
        COMPREPLY=($(compgen -W "classic best nearest floyd-steinberg atkinson jarvis sierra bayer4 bayer8" -- "$cur"))
        return
        ;;
    --bright)
        COMPREPLY=($(compgen -W "never cell always" -- "$cur"))
        return
        ;;
    --order)
        COMPREPLY=($(compgen -W "screen linear cells" -- "$cur"))
        return
        ;;
    --attributes)
        COMPREPLY=($(compgen -W "after interleaved separate none" -- "$cur"))
        return
        ;;
    --mask)
        COMPREPLY=($(compgen -W "none interleaved after" -- "$cur"))
        return
        ;;
    --directive)
        COMPREPLY=($(compgen -W "defb db" -- "$cur"))
        return
        ;;
    --border)
        COMPREPLY=($(compgen -W "full small none" -- "$cur"))
        return
        ;;
    --mode)
        COMPREPLY=($(compgen -W "8x8 8x4 8x2 8x1 ulaplus timex-hires" -- "$cur"))
        return
        ;;
    --palette)
        # A preset's name or a palette file.
        COMPREPLY=($(compgen -W "tessera saturated fuse grey" -- "$cur"))
        _filedir
        return
        ;;
    --machine)
        COMPREPLY=($(compgen -W "48 128" -- "$cur"))
        return
        ;;
    --name | --block | --size | --brightness | --contrast | --shift | --select | --dither | \
        --paper | --saturation | --gamma | --scale | --quality | --label | --at | --speed | --fps)
        return
        ;;
    esac

    if [[ $cur == -* ]]; then
        local options="--help"
        case ${words[1]} in
        tape) options+=" -o" ;;
        zip) options+=" --extract" ;;
        thumbnail) options+=" --size --palette" ;;
        replay) options+=" -o --at --speed --fps --border --machine" ;;
        convert)
            options+=" -o --name --loader --block --size --brightness --contrast --greyscale
                --mono --shift --select --method --dither --bright --paper --saturation --gamma
                --scale --quality --order --zigzag --attributes --mask --directive --decimal
                --label --mode --palette"
            ;;
        esac
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
        return
    fi
    _filedir
}
complete -F _tessera_cli tessera-cli
