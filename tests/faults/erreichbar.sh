# Sourced by the fault tests that run a program as the user nobody. Inside a private mount
# namespace, fuer_nobody_erreichbar PATH... lets nobody reach each path where a folder above it
# lets only its owner through (a clone under /root, say): for this namespace alone, such a folder
# is covered by a tmpfs open to all, with its own entries bound back into it. The entries keep
# their owners and modes, so nobody gets no further into them than before.

# The first folder from / down to the folder of $1 that nobody may not pass, if any.
sperrender_ordner() {
    local ordner=/ komponente
    local -a teile
    IFS=/ read -r -a teile <<<"${1#/}"
    for komponente in "${teile[@]}"; do
        runuser -u nobody -- test -x "$ordner" || { echo "$ordner"; return 0; }
        [[ -d ${ordner%/}/$komponente ]] || return 1
        ordner=${ordner%/}/$komponente
    done
    runuser -u nobody -- test -x "$ordner" || { echo "$ordner"; return 0; }
    return 1
}

fuer_nobody_erreichbar() {
    local pfad ordner eintrag name fd runde
    for pfad in "$@"; do
        for runde in 1 2 3 4 5 6 7 8; do
            ordner=$(sperrender_ordner "$pfad") || break
            # The covered folder's entries stay reachable through a descriptor opened before.
            exec {fd}<"$ordner"
            mount -t tmpfs -o mode=755 tmpfs "$ordner"
            for eintrag in "/proc/$$/fd/$fd"/* "/proc/$$/fd/$fd"/.[!.]* "/proc/$$/fd/$fd"/..?*; do
                [[ -e $eintrag || -L $eintrag ]] || continue
                name=${eintrag##*/}
                if [[ -L $eintrag ]]; then
                    cp -P "$eintrag" "$ordner/$name"
                    continue
                elif [[ -d $eintrag ]]; then
                    mkdir "$ordner/$name"
                else
                    touch "$ordner/$name"
                fi
                mount --no-canonicalize --bind "$eintrag" "$ordner/$name"
            done
        done
    done
}
