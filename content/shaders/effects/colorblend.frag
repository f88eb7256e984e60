#version 330 core
in vec2 vUV;
uniform sampler2D _MainTex;
out vec4 fragColor;
// Fades: 0 shows the picture, 1 the blend colour.
uniform float _Amount;
uniform vec4 _BlendColor;
void main() {
  vec4 c = texture(_MainTex, vUV);
  fragColor = vec4(mix(c.rgb, _BlendColor.rgb, clamp(_Amount, 0.0, 1.0)), c.a);
}
